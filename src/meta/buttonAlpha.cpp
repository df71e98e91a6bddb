/*
 * Looks the image up at every paint, and warned_ limits the missing-image warning to one per
 * component however often it is pressed.
 */
#include "meta/buttonAlpha.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <utility>

namespace rl {

void buttonAlpha::paint(const Vec4& colour) {
  Image* target = image ? image.get() : getComponent<Image>();
  if (!target) {
    if (std::exchange(warned_, true)) return;
    log::warn("buttonAlpha on \"{}\": no image to light", name());
    return;
  }
  target->color = colour;
}

}  // namespace rl
