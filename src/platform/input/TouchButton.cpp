/*
 * Claims a touch that begins inside the region, holds the named virtual button while that touch
 * lasts, and gives up both when it ends or the component is disabled.
 */
#include "platform/input/TouchButton.h"

#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"

namespace rl {

void TouchButton::Update() {
  InputSystem& input = runtime().system<InputSystem>();
  if (finger_) {
    const Touch* t = input.findTouch(*finger_);
    if (!t || t->ended()) letGo();
    return;
  }
  for (const Touch& t : input.touches())
    if (t.phase == TouchPhase::Began && region.contains(t.position) && input.claimTouch(t.fingerId, this)) {
      finger_ = t.fingerId;
      input.pressVirtualButton(button);
      return;
    }
}

void TouchButton::letGo() {
  InputSystem& input = runtime().system<InputSystem>();
  if (finger_) input.releaseTouch(*finger_, this);
  finger_.reset();
  input.releaseVirtualButton(button);
}

void TouchButton::OnDisable() {
  // Without a finger the virtual button is left alone, since another source may be holding it.
  if (finger_) letGo();
}

}  // namespace rl
