/*
 * Turns a number or a pointer position into a stored value: both paths meet in
 * setValueWithoutNotify, which constrains it and moves the anchors, while setValue tells listeners
 * only if the constrained result differs.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace rl {

float Slider::constrain(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  // Rounding can leave the range, so the result is clamped to the whole numbers inside it: in 0.5
  // to 3.5, 3.5 rounds to 4 and comes back as 3.
  if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
  return v;
}

void Slider::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  if (value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = constrain(v);
  updateVisuals();
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  // With min 10 and max 0, a value of 7.5 gives -2.5 / -10 = 0.25, so a reversed range still fills
  // from the left.
  return range == 0.0f ? 0.0f : std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

void Slider::setFromPointer(Vec2 pixel) {
  if (!interactable) return;
  ScreenRect r = getComponent<RectTransform>() ? getComponent<RectTransform>()->screenRect()
                                               : screenRectOf(gameObject());
  if (r.width() <= 0.0f) return;
  float t = std::clamp((pixel.x - r.min.x) / r.width(), 0.0f, 1.0f);
  setValue(minValue + (maxValue - minValue) * t);
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

}  // namespace rl
