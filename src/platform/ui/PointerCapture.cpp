#include "platform/ui/PointerCapture.h"

#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"

namespace rl {

void PointerCapture::setWanted(std::function<bool()> wanted, const void* owner) {
  wanted_ = std::move(wanted);
  owner_ = owner;
}

void PointerCapture::clearWanted(const void* owner) {
  if (owner != owner_) return;
  wanted_ = nullptr;
  owner_ = nullptr;
}

bool PointerCapture::wanted() const { return wanted_ && wanted_(); }

void PointerCapture::frameStart() {
  InputSystem& input = runtime_.system<InputSystem>();
  if (!wanted() || !input.windowFocused()) {
    // Back to play (after a panel, a pause, focus) starts with the pointer captured.
    freed_ = false;
    input.setPointerCaptured(false);
    return;
  }
  if (input.isKeyDown(kFreeKey)) freed_ = !freed_;
  if (freed_ && input.isMouseDown(MouseButton::Left)) {
    const EventSystem* events = runtime_.findSystem<EventSystem>();
    if (!events || !events->isFingerOnUi(EventSystem::kMouseFinger)) {
      freed_ = false;
      // Capturing first lifts the mouse's finger, then the click is kept from firing.
      input.setPointerCaptured(true);
      input.swallowMouseButton(MouseButton::Left);
    }
  }
  input.setPointerCaptured(!freed_);
}

}  // namespace rl
