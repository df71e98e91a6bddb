/*
 * Turns one claimed touch into two virtual axes, rewritten on each update while the finger is
 * down. Letting go zeroes both, or the last deflection would persist.
 */
#include "platform/input/TouchJoystick.h"

#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"

namespace rl {

void TouchJoystick::Update() {
  InputSystem& input = runtime().system<InputSystem>();
  if (finger_) {
    const Touch* t = input.findTouch(*finger_);
    if (!t || t->ended()) {
      letGo();
      return;
    }
  } else {
    for (const Touch& t : input.touches())
      if (t.phase == TouchPhase::Began && region.contains(t.position) && input.claimTouch(t.fingerId, this)) {
        finger_ = t.fingerId;
        centre_ = floating ? t.position : region.centre();
        break;
      }
    if (!finger_) return;
  }
  // Not null here: the finger was found live above or just taken from the list.
  const Touch* t = input.findTouch(*finger_);
  Vec2 offset = (t->position - centre_) / std::max(radius, 1.0f);
  offset.y = -offset.y;  // screen y grows downward
  float length = glm::length(offset);
  // A drag of 150 pixels at radius 100 is 1.5 long and shrinks to 1, keeping its direction.
  if (length > 1.0f) offset /= length;
  // Values past the dead zone aren't rescaled: at radius 100 and dead zone 0.1, 9 pixels give 0
  // and 20 give 0.2.
  if (length < deadZone) offset = Vec2(0.0f);
  value_ = offset;
  input.setVirtualAxis(horizontalAxis, value_.x);
  input.setVirtualAxis(verticalAxis, value_.y);
}

void TouchJoystick::letGo() {
  InputSystem& input = runtime().system<InputSystem>();
  if (finger_) input.releaseTouch(*finger_, this);
  finger_.reset();
  value_ = Vec2(0.0f);
  input.setVirtualAxis(horizontalAxis, 0.0f);
  input.setVirtualAxis(verticalAxis, 0.0f);
}

void TouchJoystick::OnDisable() {
  if (finger_) letGo();
}

}  // namespace rl
