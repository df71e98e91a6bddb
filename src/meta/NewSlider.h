#pragma once
// A six-step bar with plus and minus buttons in front of a slider: the bar shows the
// slider's value in whole steps of a sixth, and the buttons move it a step at a time.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Image;
class Slider;

class NewSlider : public Component {
 public:
  // A float a little above one sixth, so six steps fill the bar.
  static constexpr float kStep = 0.1666667f;
  static constexpr int kSteps = 6;

  Ref<Slider> slider;
  Ref<Image> progressBar;
  int count = 0;

  void OnEnable() override { readSlider(); }
  void Start() override { readSlider(); }
  // "Click"; one step up (to at most six) or down (to at least none), and the slider
  // follows, which stores the setting through the slider's own handling.
  void plus();
  void minus();

  // Whole steps for a number of steps: to the nearest, halves to the even neighbour
  // (2.5 gives 2, 3.5 gives 4), kept within 0..6.
  static int wholeSteps(float steps);

  RL_MESSAGES(NewSlider, {msg::meta::plus, &NewSlider::plus}, {msg::meta::minus, &NewSlider::minus})

 private:
  // The steps of the slider's value, halves to the even neighbour.
  void readSlider();
  void showCount();
};

}  // namespace rl
