/*
 * Scales a bar's foreground to a clamped percentage and keeps its left end fixed.
 */
#include "hud/health_bar_controller.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace rl {

void health_bar_controller::Awake() {
  if (fg_object) fg_image_bar = fg_object->getComponent<Image>();
}

void health_bar_controller::change_health(int value) {
  if (!fg_object) return;
  const float x = std::clamp(static_cast<float>(value) / 100.0f, 0.0f, 1.0f);
  fg_object->transform().setLocalScale({x, 1.0f, 1.0f});
  // At 40 the width is 1.2 and the centre -0.9, so the left end stays at -1.5.
  fg_object->transform().setLocalPosition({-1.5f * (1.0f - x), 0.0f, 0.0f});
}

}  // namespace rl
