/*
 * Runs a rebinding prompt as a small state machine on two flags. begin() raises waiting_, Update()
 * polls for an input and hands it to finish(), and finish() swaps waiting_ for closing_; a later
 * Update() then lowers the overlay and turns the menu keys back on. resetAll() skips the wait and
 * goes straight to the bindings. OnDisable() undoes the overlay and menu state if the component is
 * switched off midway.
 */
#include "meta/BindingCapture.h"

#include "audio/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuNavigator.h"
#include "platform/ui/Text.h"

namespace rl {

namespace {

const Vec4 kRefused{1.0f, 0.45f, 0.38f, 1.0f};
const Vec4 kDone{0.55f, 0.90f, 0.60f, 1.0f};

}  // namespace

// Calling this again during a wait just replaces the target, since both flags and the frame count
// are set afresh.
void BindingCapture::begin(const std::string& input, const char* label, ControlBindings::Slot slot) {
  input_ = input;
  label_ = label ? label : "";
  slot_ = slot;
  waiting_ = true;
  closing_ = false;
  framesWaited_ = 0;
  if (overlay) overlay->setActive(true);
  if (prompt)
    prompt->text = (slot == ControlBindings::Slot::Pad ? "PRESS A PAD BUTTON FOR " : "PRESS A KEY OR MOUSE BUTTON FOR ") +
                   label_ + "\nESC KEEPS IT   BACKSPACE CLEARS IT";
  menuKeys(false);
}

void BindingCapture::resetAll() {
  ControlBindings::resetToDefaults(&runtime().system<InputSystem>());
  if (message) {
    message->text = "EVERY CONTROL IS BACK ON ITS DEFAULT";
    message->color = kDone;
  }
  if (onChanged) onChanged();
}

void BindingCapture::menuKeys(bool on) {
  // The navigator is looked up on first use and kept; while none is found, each call searches
  // again and changes nothing.
  if (!navigator_) navigator_ = runtime().findObjectOfType<MenuNavigator>();
  if (navigator_) navigator_->setEnabled(on);
}

// The first match in scan order wins: pad buttons before triggers, mouse buttons before keys. An
// empty Control means nothing was found this frame.
Control BindingCapture::pressed() const {
  const InputSystem& input = runtime().system<InputSystem>();
  if (slot_ == ControlBindings::Slot::Pad) {
    for (int b = 0; b < kGamepadButtonCount; ++b)
      if (input.isGamepadDown(static_cast<GamepadButton>(b))) return Control::padButton(static_cast<GamepadButton>(b));
    // Triggers are read as a level, not as a press, so a reading of 0.5 is ignored and 0.51 is
    // taken.
    for (GamepadAxis t : {GamepadAxis::TriggerLeft, GamepadAxis::TriggerRight})
      if (input.gamepadAxis(t) > 0.5f) return Control::padTrigger(t);
    return {};
  }
  for (int b = 1; b < kMouseButtonCount; ++b)
    if (input.isMouseDown(static_cast<MouseButton>(b))) return Control::mouse(static_cast<MouseButton>(b));
  for (int k = 1; k < kKeyCount; ++k)
    if (input.isKeyDown(static_cast<Key>(k))) return Control::key(static_cast<Key>(k));
  return {};
}

void BindingCapture::Update() {
  InputSystem& input = runtime().system<InputSystem>();
  if (closing_) {
    // Let go of every button first: the release of the click that was bound lands on nothing.
    bool held = false;
    for (int b = 1; b < kMouseButtonCount; ++b) held = held || input.isMouseHeld(static_cast<MouseButton>(b));
    if (held) return;
    closing_ = false;
    if (overlay) overlay->setActive(false);
    menuKeys(true);
    return;
  }
  // The counter starts at 0, so the first Update() raises it to 1 and returns, and the second
  // reaches 2 and polls.
  if (!waiting_) return;
  // The press that opened the wait is not the answer.
  if (++framesWaited_ < 2) return;
  // Escape and Backspace are tested before pressed(), so neither can be bound here, and both work
  // for the pad slot too.
  if (input.isKeyDown(Key::Escape)) return finish({}, true);
  if (input.isKeyDown(Key::Backspace)) return finish({}, false);
  if (const Control c = pressed(); !c.none()) finish(c, false);
}

void BindingCapture::finish(const Control& control, bool cancelled) {
  // The flags flip before the outcome is known, so a refused choice ends the wait as well and
  // needs a new begin().
  waiting_ = false;
  closing_ = true;
  if (cancelled) {
    if (message) {
      message->text = label_ + " IS UNCHANGED";
      message->color = kDone;
    }
    return;
  }
  const std::string refusal = ControlBindings::rebind(input_, slot_, control, &runtime().system<InputSystem>());
  if (message) {
    const std::string name = controlName(control);
    message->text = refusal.empty() ? label_ + (name.empty() ? " IS CLEARED" : ": " + name) : refusal;
    message->color = refusal.empty() ? kDone : kRefused;
  }
  if (refusal.empty()) {
    if (GameObject* camera = runtime().findWithTag("MainCamera"))
      camera->sendMessage(msg::audio::Click);
  }
  // Runs after a refusal too; only a cancel, which returned earlier, skips it.
  if (onChanged) onChanged();
}

void BindingCapture::OnDisable() {
  // Either flag means the overlay is up and the menu keys are off, so both states need the same
  // undoing.
  if (waiting_ || closing_) {
    waiting_ = closing_ = false;
    if (overlay) overlay->setActive(false);
    menuKeys(true);
  }
}

}  // namespace rl
