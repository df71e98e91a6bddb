/*
 * Replays the frame's touches into the event system in the order they are listed, claims those
 * that land on the interface, and passes F3 on to the UI system.
 */
#include "platform/ui/InputBridge.h"

#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace rl {

void InputBridge::frameStart() {
  InputSystem& input = runtime_.system<InputSystem>();
  EventSystem& events = runtime_.system<EventSystem>();
  for (const Touch& touch : input.touches()) {
    int finger = static_cast<int>(touch.fingerId);
    switch (touch.phase) {
      case TouchPhase::Began:
        events.pointerDown(finger, touch.position);
        // Asked only after pointerDown, since the answer depends on where this finger's press has
        // just landed.
        if (events.isFingerOnUi(finger)) input.claimTouch(touch.fingerId, this);
        break;
      case TouchPhase::Moved: events.pointerMove(finger, touch.position); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: events.pointerUp(finger, touch.position); break;
    }
  }
  if (input.isKeyDown(Key::F3)) runtime_.system<UiSystem>().keyPressed("F3");
}

}  // namespace rl
