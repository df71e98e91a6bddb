#pragma once
// The crate panel a gift shows: each time it is shown the crate appears shut and, after
// `time` seconds, opens — the panel's own animation (its pop-in) stops and the crate's
// opening animation plays. The panel goes away by itself `showSeconds` after it opened.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Animator;
class GameObject;

class GiftPanelController : public Component {
 public:
  static constexpr const char* kPopInState = "PopIn";  // the panel's own, played on showing
  static constexpr const char* kOpenState = "Open";    // the crate's
  Ref<GameObject> Crate;
  float time = 0.8f;
  float showSeconds = 2.0f;  // after opening; 0 or less keeps the panel up
  Ref<Animator> panelAnimator;  // the panel's own (found on the panel when not set)
  Ref<Animator> crateAnimator;  // the crate's opening (found on the crate when not set)

  bool opened() const { return opened_; }

  void OnEnable() override;

 private:
  Sequence openAfterDelay();
  bool opened_ = false;
};

}  // namespace rl
