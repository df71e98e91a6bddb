/*
 * Converts a slider's value into a count of sixths and draws that count as the bar's fill.
 * Enabling and starting read the slider into count; the buttons go the other way, changing count
 * first, then the bar, then the slider.
 */
#include "meta/NewSlider.h"

#include "audio/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <cfenv>
#include <cmath>

namespace rl {

namespace {
void click(Runtime& rt) {
  if (GameObject* camera = rt.findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
}
}  // namespace

int NewSlider::wholeSteps(float steps) {
  // A NaN would pass both range checks below and reach the cast to int, which is undefined for it.
  if (!std::isfinite(steps)) return 0;
  // nearbyint rounds in the current mode: to nearest, halves to the even neighbour.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  float whole = std::nearbyint(steps);
  std::fesetround(saved);
  if (whole < 0.0f) return 0;
  if (whole > static_cast<float>(kSteps)) return kSteps;
  return static_cast<int>(whole);
}

void NewSlider::readSlider() {
  if (!slider) return;
  // A slider at 0.5 gives 0.5 / 0.1666667, just under 3, which rounds to a count of 3.
  count = wholeSteps(slider->value() / kStep);
  showCount();
}

void NewSlider::showCount() {
  if (progressBar) progressBar->setFillAmount(static_cast<float>(count) * kStep);
}

void NewSlider::plus() {
  click(runtime());
  if (count <= kSteps - 1) ++count;
  showCount();
  if (slider) slider->setValue(static_cast<float>(count) * kStep);
}

void NewSlider::minus() {
  click(runtime());
  if (count > 0) --count;
  showCount();
  if (slider) slider->setValue(static_cast<float>(count) * kStep);
}

}  // namespace rl
