/*
 * Builds the ammunition string and touches the text element just when that string differs from the
 * last one, so repeated calls with unchanged counts cost little.
 */
#include "platform/fpskit/AmmoReadout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace rl {

void AmmoReadout::Awake() {
  if (!text) text = getComponent<Text>();
}

void AmmoReadout::setAmmo(int magazine, int reserve) {
  std::string s = showMagazines ? std::to_string(magazine) + " / " + std::to_string(reserve)
                                : std::to_string(reserve);
  if (s == shown_) return;
  shown_ = std::move(s);
  if (text) text->text = shown_;
}

}  // namespace rl
