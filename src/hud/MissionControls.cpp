#include "hud/MissionControls.h"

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

void MissionControls::installBindings(InputSystem& input) {
  using K = Key;
  using P = GamepadButton;
  auto bind = [&input](const char* name, Key key, Key alt, GamepadButton pad) {
    ButtonBinding b;
    b.name = name;
    b.key = key;
    b.altKey = alt;
    b.pad = pad;
    input.setButtonBinding(b);
  };
  bind(kMedKit, K::H, K::None, P::DpadLeft);
  bind(kAirStrike, K::X, K::None, P::DpadRight);
  bind(kAutoShoot, K::T, K::None, P::DpadUp);
  bind(kNextWeapon, K::Q, K::None, P::Y);
  bind(kWeapon1, K::Num1, K::None, P::None);
  bind(kWeapon2, K::Num2, K::None, P::None);
  // A scope with several magnifications steps with the shoulders (and the wheel).
  bind("ZoomIn", K::None, K::None, P::RightShoulder);
  bind("ZoomOut", K::None, K::None, P::LeftShoulder);
  bind("Melee", K::V, K::None, P::None);
  ButtonBinding fire3{"Fire3", K::LeftShift, K::None, MouseButton::Middle, P::None, GamepadAxis::None};
  input.setButtonBinding(fire3);
  // The kit's fire-mode, grenade and torch buttons keep their keys but not the d-pad.
  bind("FireMode", K::B, K::None, P::None);
  bind("Grenade", K::G, K::None, P::None);
  bind("Flashlight", K::F, K::None, P::None);
}

void MissionControls::Awake() { installBindings(runtime().system<InputSystem>()); }

void MissionControls::showHints(bool on, bool pad) {
  // Kept every frame: the GUI shows the fire button again on its own (auto-shoot).
  for (const auto& o : touchControls)
    if (o && o->activeSelf() == on) o->setActive(!on);
  if (!first_ && on == hintsShown_ && pad == padShown_) return;
  first_ = false;
  hintsShown_ = on;
  padShown_ = pad;
  for (const Hint& h : hints)
    if (Text* t = h.text.get()) t->text = pad ? h.pad : h.keyboard;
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
