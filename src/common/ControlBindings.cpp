/*
 * Builds the game's button table in layers: the engine's defaults, the mission's entries over
 * them, then the player's saved choices for the rebindable inputs. install() hands the result to
 * the input system. rebind() and resetToDefaults() change the preference store first and then run
 * install() again, so the table is rebuilt from the save and not patched in place.
 */
#include "common/ControlBindings.h"

#include "common/PlayerSettings.h"
#include "common/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>

namespace rl::ControlBindings {

namespace {

using K = Key;
using P = GamepadButton;

// The mission's own inputs, and the kit's that give up their pad buttons to them.
std::vector<ButtonBinding> missionBindings() {
  auto b = [](const char* name, Key key, GamepadButton pad) {
    ButtonBinding binding;
    binding.name = name;
    binding.key = key;
    binding.pad = pad;
    return binding;
  };
  return {
      b(kMedKit, K::H, P::DpadLeft),
      b(kAirStrike, K::X, P::DpadRight),
      b(kShield, K::E, P::DpadDown),
      b(kAutoShoot, K::T, P::DpadUp),
      b(kNextWeapon, K::Q, P::Y),
      b(kWeapon1, K::Num1, P::None),
      b(kWeapon2, K::Num2, P::None),
      // A scope with several magnifications steps with the shoulders (and the wheel).
      b("ZoomIn", K::None, P::RightShoulder),
      b("ZoomOut", K::None, P::LeftShoulder),
      b("Melee", K::V, P::None),
      ButtonBinding{"Fire3", K::LeftShift, K::None, MouseButton::Middle, P::None, GamepadAxis::None},
      // The kit's fire-mode, grenade, torch and prone buttons keep their keys but not the d-pad.
      b("FireMode", K::B, P::None),
      b("Grenade", K::G, P::None),
      b("Flashlight", K::F, P::None),
      b("Prone", K::Z, P::None),
  };
}

// Kept for the menus, the pointer and the window whatever the player binds.
bool reserved(const Control& c) {
  // The kind is settled before the code is compared, because codes come from separate enums in
  // which a key and a pad button can share a number.
  if (c.kind == Control::Kind::PadButton) return c.code == static_cast<int>(P::Start);
  if (c.kind != Control::Kind::Key) return false;
  for (Key k : {K::Escape, K::Return, K::Tab, K::F11, K::Up, K::Down, K::Left, K::Right, K::W, K::A, K::S, K::D})
    if (c.code == static_cast<int>(k)) return true;
  return false;
}

// Membership of rebindable() is what opens an input to saved choices, so an action added there
// gains loading, rebinding and reset together.
bool isRebindable(const std::string& name) {
  for (const Action& a : rebindable())
    if (name == a.input) return true;
  return false;
}

std::string savedKey(const std::string& input, Slot slot) {
  return slot == Slot::Pad ? PrefKeys::PadBind(input) : PrefKeys::KeyBind(input);
}

// A slot's saved choice: "" for an empty slot; nothing saved, or a name that reads as no
// control of that side, keeps the default.
bool savedChoice(const std::string& input, Slot slot, Control& out) {
  const std::string key = savedKey(input, slot);
  // Presence is asked first because an empty string is a real choice, a slot the player cleared.
  // Without this test an input nobody touched would read as cleared and lose its default.
  if (!prefs().has(key)) return false;
  const std::string text = prefs().getString(key, "");
  if (text.empty()) {
    out = {};
    return true;
  }
  const Control c = controlFromName(text);
  // The limits rebind() sets on side and reserved controls are applied again on reading, so a
  // preference edited by hand to Escape, or to a pad button in the keyboard slot, leaves the
  // default standing.
  if (c.none() || c.onPad() != (slot == Slot::Pad) || reserved(c)) {
    log::warn("controls: saved {} = \"{}\" is not a control for that; keeping the default", key,
              text.size() > 40 ? text.substr(0, 40) + "..." : text);
    return false;
  }
  out = c;
  return true;
}

// A saved choice replaces its whole slot, including a default alternative key; a slot with no
// usable choice stays as it came.
ButtonBinding withSaved(ButtonBinding b) {
  for (Slot slot : {Slot::KeyboardMouse, Slot::Pad})
    if (Control c; savedChoice(b.name, slot, c)) b = withSlot(b, slot, c);
  return b;
}

bool has(const ButtonBinding& b, const Control& c) {
  const auto all = controlsOf(b);
  return std::find(all.begin(), all.end(), c) != all.end();
}

// Clears only the field that matches the control's kind, and both key fields are tested because
// either may hold it. The rest of the binding keeps working.
ButtonBinding without(ButtonBinding b, const Control& c) {
  switch (c.kind) {
    case Control::Kind::Key:
      if (static_cast<int>(b.key) == c.code) b.key = K::None;
      if (static_cast<int>(b.altKey) == c.code) b.altKey = K::None;
      break;
    case Control::Kind::Mouse:
      if (static_cast<int>(b.mouse) == c.code) b.mouse = MouseButton::None;
      break;
    case Control::Kind::PadButton:
      if (static_cast<int>(b.pad) == c.code) b.pad = P::None;
      break;
    case Control::Kind::PadTrigger:
      if (static_cast<int>(b.trigger) == c.code) b.trigger = GamepadAxis::None;
      break;
    case Control::Kind::None:
      break;
  }
  return b;
}

}  // namespace

const std::vector<Action>& rebindable() {
  // The order shows in rebind(), which names the first action here that holds the wanted control.
  static const std::vector<Action> actions{
      {"Fire1", "FIRE"},          {"Fire2", "SCOPE"},         {"Reload", "RELOAD"},
      {kMedKit, "MED KIT"},       {kAirStrike, "AIR STRIKE"}, {kAutoShoot, "AUTO-SHOOT"},
      {kShield, "SHIELD"},        {kNextWeapon, "NEXT WEAPON"}, {kWeapon1, "WEAPON 1"},
      {kWeapon2, "WEAPON 2"},     {"ZoomIn", "ZOOM IN"},      {"ZoomOut", "ZOOM OUT"},
  };
  return actions;
}

std::vector<ButtonBinding> defaults() {
  std::vector<ButtonBinding> all = defaultButtonBindings();
  for (const ButtonBinding& m : missionBindings()) {
    // A mission entry replaces the engine's entry of the same name whole, with no merging, so it
    // must list each control that input is to keep. A name the engine lacks is appended.
    auto same = std::find_if(all.begin(), all.end(), [&](const ButtonBinding& b) { return b.name == m.name; });
    if (same != all.end())
      *same = m;
    else
      all.push_back(m);
  }
  return all;
}

// Where one side holds several controls the order of the tests picks the one reported: trigger
// before button, then mouse before key before alternative key. Fire3, with left shift and the
// middle mouse button, gives the middle button.
Control slotControl(const ButtonBinding& b, Slot slot) {
  if (slot == Slot::Pad) {
    if (b.trigger != GamepadAxis::None) return Control::padTrigger(b.trigger);
    if (b.pad != P::None) return Control::padButton(b.pad);
    return {};
  }
  if (b.mouse != MouseButton::None) return Control::mouse(b.mouse);
  if (b.key != K::None) return Control::key(b.key);
  if (b.altKey != K::None) return Control::key(b.altKey);
  return {};
}

// Fields of the slot that do not fit the control's kind are emptied, so the slot ends with one
// control at most. Giving a pad button to an input on a trigger clears the trigger, and the
// keyboard side is untouched.
ButtonBinding withSlot(ButtonBinding b, Slot slot, const Control& c) {
  if (slot == Slot::Pad) {
    b.pad = c.kind == Control::Kind::PadButton ? static_cast<GamepadButton>(c.code) : P::None;
    b.trigger = c.kind == Control::Kind::PadTrigger ? static_cast<GamepadAxis>(c.code) : GamepadAxis::None;
  } else {
    b.key = c.kind == Control::Kind::Key ? static_cast<Key>(c.code) : K::None;
    b.altKey = K::None;
    b.mouse = c.kind == Control::Kind::Mouse ? static_cast<MouseButton>(c.code) : MouseButton::None;
  }
  return b;
}

// Unlike slotControl(), this also lists controls that stand behind another in the same slot, which
// the clash tests need to see.
std::vector<Control> controlsOf(const ButtonBinding& b) {
  std::vector<Control> out;
  if (b.key != K::None) out.push_back(Control::key(b.key));
  if (b.altKey != K::None) out.push_back(Control::key(b.altKey));
  if (b.mouse != MouseButton::None) out.push_back(Control::mouse(b.mouse));
  if (b.pad != P::None) out.push_back(Control::padButton(b.pad));
  if (b.trigger != GamepadAxis::None) out.push_back(Control::padTrigger(b.trigger));
  return out;
}

// Reads the save on each call, so a new choice shows here without install() having run. A name
// outside the table comes back as a default-built binding carrying that name.
ButtonBinding current(const std::string& input) {
  for (const ButtonBinding& b : defaults())
    if (b.name == input) return isRebindable(input) ? withSaved(b) : b;
  ButtonBinding none;
  none.name = input;
  return none;
}

void install(InputSystem& input) {
  std::vector<ButtonBinding> all = defaults();
  // The controls the player gave away from their defaults: the kit's other inputs let go of them.
  std::vector<Control> chosen;
  // This pass must finish before any control is taken away, since a fixed input may stand earlier
  // in the table than the rebindable one that claimed its control.
  for (ButtonBinding& b : all) {
    if (!isRebindable(b.name)) continue;
    const ButtonBinding before = b;
    b = withSaved(b);
    // Only controls the default lacked are collected, so sharing that is part of the defaults
    // survives. If the player puts Reload on G, G is collected and Grenade loses it below.
    for (const Control& c : controlsOf(b))
      if (!has(before, c)) chosen.push_back(c);
  }
  for (ButtonBinding& b : all) {
    // Rebindable inputs are not stripped, as rebind() refuses a control that another of them
    // holds.
    if (!isRebindable(b.name))
      for (const Control& c : chosen) b = without(b, c);
    input.setButtonBinding(b);
  }
  // The sticks' dead zone, where the player set one.
  if (prefs().has(PrefKeys::PadDeadZone.name)) {
    const float zone = PlayerSettings::padDeadZone();
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
      if (AxisBinding* a = input.axisBinding(axis)) a->deadZone = zone;
  }
}

std::string rebind(const std::string& inputName, Slot slot, const Control& control, InputSystem* input) {
  if (!isRebindable(inputName)) return "THAT CANNOT BE CHANGED";
  // An empty control clears the slot and can clash with nothing, so it skips the checks.
  if (!control.none()) {
    const std::string name = controlName(control);
    if (control.onPad() != (slot == Slot::Pad))
      return slot == Slot::Pad ? "PRESS A PAD BUTTON" : "PRESS A KEY OR A MOUSE BUTTON";
    if (reserved(control)) return name + " IS KEPT FOR THE MENUS";
    for (const Action& other : rebindable()) {
      if (inputName == other.input) continue;
      // current() includes saved choices, so a default key that its action has given up counts as
      // free.
      if (has(current(other.input), control)) return name + " IS USED BY " + other.label;
    }
  }
  const std::string key = savedKey(inputName, slot);
  if (!prefs().setString(key, controlName(control))) log::warn("controls: {} not saved yet", key);
  // install() reads the choice back from the store, so it has to follow setString().
  if (input) install(*input);
  return "";
}

void resetToDefaults(InputSystem* input) {
  for (const Action& a : rebindable())
    for (Slot slot : {Slot::KeyboardMouse, Slot::Pad}) {
      const std::string key = savedKey(a.input, slot);
      // Deleting the key, instead of saving today's default under it, lets the slot follow
      // whatever defaults() gives.
      if (prefs().has(key)) prefs().deleteKey(key);
    }
  if (input) install(*input);
}

}  // namespace rl::ControlBindings
