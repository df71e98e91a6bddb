#pragma once
// The game's named inputs that a player may give other keys, mouse buttons or pad
// buttons, their defaults, and the choices saved as control names ("KeyBind_Reload" =
// "F", "PadBind_Reload" = "Y"). Each input has one slot on the keyboard and mouse and
// one on the pad; a control already in use by another input, or kept for the menus
// (Escape, Enter, Tab, F11, the arrows and WASD), is refused with the reason.
#include "platform/input/ControlNames.h"
#include "platform/input/InputBindings.h"

#include <string>
#include <vector>

namespace rl {

class InputSystem;

namespace ControlBindings {

// The HUD's named inputs (the mission's buttons answer them).
inline constexpr const char* kMedKit = "MedKit";
inline constexpr const char* kAirStrike = "AirStrike";
inline constexpr const char* kShield = "Shield";
inline constexpr const char* kAutoShoot = "AutoShoot";
inline constexpr const char* kNextWeapon = "NextWeapon";
inline constexpr const char* kWeapon1 = "Weapon1";
inline constexpr const char* kWeapon2 = "Weapon2";

struct Action {
  const char* input;  // the named button
  const char* label;  // as the settings screen says it
};
const std::vector<Action>& rebindable();

enum class Slot { KeyboardMouse, Pad };

// The game's button table: the engine's defaults with the mission's own on top.
std::vector<ButtonBinding> defaults();
// What a slot holds in a binding (the first control of that side; none when empty).
Control slotControl(const ButtonBinding& binding, Slot slot);
// The binding with that slot holding only this control (none clears it).
ButtonBinding withSlot(ButtonBinding binding, Slot slot, const Control& control);
// Every control of a binding, both sides.
std::vector<Control> controlsOf(const ButtonBinding& binding);

// The mission's bindings as the player left them: the defaults, each saved choice on
// top (an unreadable one is logged and skipped), and the saved stick dead zone.
void install(InputSystem& input);
// The binding a named input has now (from the defaults and the save).
ButtonBinding current(const std::string& input);

// Gives a slot of an input a control, saved at once and put into `input` when given.
// Returns "" when done, else why not ("R IS USED BY RELOAD").
std::string rebind(const std::string& inputName, Slot slot, const Control& control,
                   InputSystem* input = nullptr);
// Forgets every saved choice.
void resetToDefaults(InputSystem* input = nullptr);

}  // namespace ControlBindings
}  // namespace rl
