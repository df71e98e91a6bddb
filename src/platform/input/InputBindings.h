#pragma once
// The table of named axes and buttons the game reads ("Horizontal", "Fire1", ...), and
// its defaults. Every field can be changed at run time through InputSystem.
#include "platform/input/InputTypes.h"

#include <string>
#include <vector>

namespace rl {

struct AxisBinding {
  std::string name;
  // Keys: ramp toward ±1 at `sensitivity` units/s, fall back at `gravity` units/s;
  // with `snap`, pressing the opposite way starts from 0 instead of sliding through it.
  Key negative = Key::None;
  Key positive = Key::None;
  Key altNegative = Key::None;
  Key altPositive = Key::None;
  float gravity = 3.0f;
  float sensitivity = 3.0f;
  bool snap = true;
  // Gamepad: a stick read with a radial dead zone. With padRate > 0 the stick is a rate
  // (look axes): value = stick × padRate × frame time, so it adds up like mouse motion.
  GamepadAxis padAxis = GamepadAxis::None;
  bool invertPad = false;
  float deadZone = 0.2f;
  float padRate = 0.0f;
  // Mouse: motion this frame in pixels (wheel in notches) × mouseSensitivity.
  MouseAxis mouse = MouseAxis::None;
  float mouseSensitivity = 0.1f;
};

struct ButtonBinding {
  std::string name;
  Key key = Key::None;
  Key altKey = Key::None;
  MouseButton mouse = MouseButton::None;
  GamepadButton pad = GamepadButton::None;
  // A trigger counts as pressed past half travel.
  GamepadAxis trigger = GamepadAxis::None;
};

std::vector<AxisBinding> defaultAxisBindings();
std::vector<ButtonBinding> defaultButtonBindings();

}  // namespace rl
