/*
 * Mirrors an interface button's pressed state onto a named virtual input button, passing on
 * changes only.
 */
#include "hud/HoldButtonInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"

namespace rl {

void HoldButtonInput::set(bool down) {
  // holding_ pairs each press with one release; without it a held button would be pressed anew
  // every frame.
  if (down == holding_ || button.empty()) return;
  holding_ = down;
  InputSystem& input = runtime().system<InputSystem>();
  if (down)
    input.pressVirtualButton(button);
  else
    input.releaseVirtualButton(button);
}

void HoldButtonInput::Update() {
  Button* b = getComponent<Button>();
  set(b && b->isPressed() && b->interactable());
}

// Update no longer runs once disabled, so a button still held is let go here.
void HoldButtonInput::OnDisable() {
  set(false);
}

}  // namespace rl
