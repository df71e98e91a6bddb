/*
 * Feeds the per-frame movement of one claimed touch into two virtual axes, so they carry motion
 * rather than a position. A lifted finger is released at once, but its last movement stays on the
 * axes until the next update clears it.
 */
#include "platform/input/TouchPad.h"

#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"

namespace rl {

void TouchPad::Update() {
  InputSystem& input = runtime().system<InputSystem>();
  if (finger_) {
    const Touch* t = input.findTouch(*finger_);
    if (!t || t->phase == TouchPhase::Canceled) {
      letGo();
      return;
    }
    // The last bit of movement still counts on the frame the finger lifts.
    input.setVirtualAxis(horizontalAxis, t->delta.x * sensitivity);
    // Screen y grows downward, so a drag of 10 pixels up at sensitivity 0.1 gives +1.
    input.setVirtualAxis(verticalAxis, -t->delta.y * sensitivity);
    if (t->ended()) {
      letGo(false);
      needsZero_ = true;  // zeroed next frame, after the final movement was read
    }
    return;
  }
  // Cleared before looking for a new touch, since claiming one returns without writing the axes.
  if (needsZero_) {
    input.setVirtualAxis(horizontalAxis, 0.0f);
    input.setVirtualAxis(verticalAxis, 0.0f);
    needsZero_ = false;
  }
  for (const Touch& t : input.touches())
    if (t.phase == TouchPhase::Began && (takesMouse || t.fingerId != InputSystem::kMouseFingerId) &&
        region.contains(t.position) && input.claimTouch(t.fingerId, this)) {
      finger_ = t.fingerId;
      return;
    }
}

void TouchPad::letGo(bool zero) {
  InputSystem& input = runtime().system<InputSystem>();
  if (finger_) input.releaseTouch(*finger_, this);
  finger_.reset();
  if (zero) {
    input.setVirtualAxis(horizontalAxis, 0.0f);
    input.setVirtualAxis(verticalAxis, 0.0f);
  }
}

void TouchPad::OnDisable() {
  if (finger_) letGo();
}

}  // namespace rl
