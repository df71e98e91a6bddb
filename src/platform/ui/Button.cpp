/*
 * Tracks the fingers holding the button and recomputes the tint after each change of state.
 * Several fingers may hold it, and it looks pressed until the last one leaves.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace rl {

Image* Button::target() {
  if (!targetGraphic) targetGraphic = getComponent<Image>();
  return targetGraphic.get();
}

void Button::refreshTint() {
  Image* image = target();
  if (!image) return;
  if (!interactable_)
    image->setTint(disabledColor);
  else if (isPressed())
    image->setTint(pressedColor);
  else
    image->setTint(normalColor);
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  // Dropping the held fingers keeps the button from looking pressed when it is switched on again.
  if (!on) fingers_.clear();
  refreshTint();
}

void Button::OnDisable() {
  fingers_.clear();
  refreshTint();
}

void Button::onPointerDown(const PointerEvent& event) {
  if (!interactable_) return;
  fingers_.insert(event.fingerId);
  refreshTint();
}

void Button::onPointerUp(const PointerEvent& event) {
  fingers_.erase(event.fingerId);
  refreshTint();
}

void Button::onPointerClick(const PointerEvent&) {
  if (interactable_) onClick.invoke();
}

}  // namespace rl
