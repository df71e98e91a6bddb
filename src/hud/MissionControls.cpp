#include "hud/MissionControls.h"

#include "common/ControlBindings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rl {

namespace {

bool pressable(const Button* b) {
  return b && b->isActiveAndEnabled() && b->interactable();
}

}  // namespace

void MissionControls::installBindings(InputSystem& input) { ControlBindings::install(input); }

void MissionControls::Awake() { installBindings(runtime().system<InputSystem>()); }

void MissionControls::showHints(bool on, bool pad) {
  // Kept every frame: the GUI shows the fire button again on its own (auto-shoot).
  for (const auto& o : touchControls)
    if (o && o->activeSelf() == on) o->setActive(!on);
  if (!first_ && on == hintsShown_ && pad == padShown_) return;
  first_ = false;
  hintsShown_ = on;
  padShown_ = pad;
  for (const Hint& h : hints) {
    Text* t = h.text.get();
    if (!t) continue;
    const std::string& input = pad && !h.padInput.empty() ? h.padInput : h.input;
    if (input.empty()) {
      t->text = pad ? h.pad : h.keyboard;
      continue;
    }
    // A rebindable input wears what it is bound to now, or a dash when its slot is empty.
    using ControlBindings::Slot;
    const std::string bound = controlName(ControlBindings::slotControl(
        ControlBindings::current(input), pad ? Slot::Pad : Slot::KeyboardMouse));
    t->text = bound.empty() ? "-" : bound;
  }
  for (const auto& o : hintObjects)
    if (o && o->activeSelf() != on) o->setActive(on);
}

void MissionControls::Update() {
  InputSystem& input = runtime().system<InputSystem>();
  const InputDevice device = input.lastDevice();
#if defined(__ANDROID__)
  const bool keys = device == InputDevice::KeyboardMouse || device == InputDevice::Gamepad;
#else
  const bool keys = device != InputDevice::Touch;  // a desktop starts on its keyboard
#endif
  showHints(keys, device == InputDevice::Gamepad);

  for (const Action& a : actions)
    if (input.getButtonDown(a.input))
      if (Button* b = a.button.get(); pressable(b)) b->onClick.invoke();

  // The set of weapon buttons on show: Q steps through it, 1 and 2 pick.
  for (const auto& set : weaponSets) {
    std::vector<Button*> live;
    for (const auto& r : set)
      if (Button* b = r.get(); pressable(b)) live.push_back(b);
    if (live.empty()) continue;
    if (input.getButtonDown(kWeapon1)) live[0]->onClick.invoke();
    if (input.getButtonDown(kWeapon2) && live.size() > 1) live[1]->onClick.invoke();
    if (input.getButtonDown(kNextWeapon)) {
      next_ = (next_ + 1) % live.size();
      live[next_]->onClick.invoke();
    }
    break;
  }
}

}  // namespace rl
