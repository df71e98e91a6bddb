/*
 * Builds a fixed set of bars once in Awake and afterwards changes only their colour. A single
 * strength value drives them: flash raises it, Update drains it and OnDisable zeroes it, each
 * passing the result on through paint.
 */
#include "platform/fx/PainOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rl {

void PainOverlay::Awake() {
  auto* rect = getComponent<RectTransform>();
  if (!rect) rect = &gameObject().addComponent<RectTransform>();
  rect->stretch();
  // Both settings are read only here, so later changes don't rebuild the bars. The clamp rules out
  // a division by zero; a depth of 150 in 6 bands makes each 25 thick.
  const int n = std::clamp(bands, 1, 16);
  const float step = std::max(depth, 1.0f) / static_cast<float>(n);
  for (int b = 0; b < n; ++b) {
    const float inset = step * static_cast<float>(b);
    // Top, bottom, left, right: each band a frame `step` thick, `inset` from the edge.
    const struct {
      // The side bars give up a further step at each end to fit between the top and bottom ones,
      // so corners aren't blended twice.
      Vec2 anchorMin, anchorMax, pivot, position, size;
    } sides[4] = {
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, inset}, {-2 * inset, step}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -inset}, {-2 * inset, step}},
        {{0, 0}, {0, 1}, {0, 0.5f}, {inset, 0}, {step, -2 * inset - 2 * step}},
        {{1, 0}, {1, 1}, {1, 0.5f}, {-inset, 0}, {step, -2 * inset - 2 * step}},
    };
    for (const auto& side : sides) {
      GameObject& bar = runtime().createObject("Glow", &transform());
      auto& r = bar.addComponent<RectTransform>();
      r.anchorMin = side.anchorMin;
      r.anchorMax = side.anchorMax;
      r.pivot = side.pivot;
      r.anchoredPosition = side.position;
      r.sizeDelta = side.size;
      Image& image = bar.addComponent<Image>();
      image.raycastTarget = false;
      bars_.emplace_back(&image);
    }
  }
  paint();
}

void PainOverlay::flash(float strength) {
  // An infinite strength is ignored, not taken as full.
  if (!std::isfinite(strength)) return;
  strength_ = std::max(strength_, std::clamp(strength, 0.0f, 1.0f));
  paint();
}

void PainOverlay::Update() {
  if (strength_ <= 0.0f) return;
  const float dt = runtime().time().unscaledDeltaTime();
  // The drop is linear: with a fade of 0.7 seconds, a glow at half strength is gone in 0.35.
  strength_ = std::max(0.0f, strength_ - dt / std::max(fadeSeconds, 0.01f));
  paint();
}

void PainOverlay::OnDisable() {
  strength_ = 0.0f;
  paint();
}

void PainOverlay::paint() {
  const std::size_t n = bars_.size() / 4;
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    Image* image = bars_[i].get();
    if (!image) continue;
    const std::size_t band = i / 4;
    // Strongest at the edge, nothing at the inner end.
    const float falloff = 1.0f - static_cast<float>(band) / static_cast<float>(std::max<std::size_t>(n, 1));
    // With six bands the falloff runs from 1 to 1/6, so at full strength and a colour alpha of 1
    // the alphas go from 0.45 to 0.075.
    image->color = {color.r, color.g, color.b, color.a * 0.45f * strength_ * falloff};
  }
}

}  // namespace rl
