#pragma once
// One control of a keyboard, a mouse or a gamepad, and its name as the player reads it
// (and as a save keeps it): keys by SDL's scancode names in capitals ("R", "LEFT SHIFT"),
// mouse buttons "LMB" "RMB" "MMB" "MB4" "MB5", pad buttons and triggers "A" "LB" "RT"
// "D-UP" "START" ... Names read back case-insensitively; an unknown name reads as none.
#include "platform/input/InputTypes.h"

#include <string>
#include <string_view>

namespace rl {

struct Control {
  enum class Kind { None, Key, Mouse, PadButton, PadTrigger };
  Kind kind = Kind::None;
  int code = 0;  // the Key, MouseButton, GamepadButton or GamepadAxis value

  static Control key(Key k) { return {Kind::Key, static_cast<int>(k)}; }
  static Control mouse(MouseButton b) { return {Kind::Mouse, static_cast<int>(b)}; }
  static Control padButton(GamepadButton b) { return {Kind::PadButton, static_cast<int>(b)}; }
  static Control padTrigger(GamepadAxis a) { return {Kind::PadTrigger, static_cast<int>(a)}; }

  bool none() const { return kind == Kind::None; }
  // Keys and mouse buttons are one side of the settings, the pad's controls the other.
  bool onPad() const { return kind == Kind::PadButton || kind == Kind::PadTrigger; }
  bool operator==(const Control&) const = default;
};

std::string controlName(const Control& control);
Control controlFromName(std::string_view name);

}  // namespace rl
