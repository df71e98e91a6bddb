/*
 * Builds the starting tables of named axes and buttons. Both functions return fresh copies, so a
 * caller can change its own table without affecting later calls. Fields not set here keep the
 * defaults of the binding structs.
 */
#include "platform/input/InputBindings.h"

namespace rl {

std::vector<AxisBinding> defaultAxisBindings() {
  std::vector<AxisBinding> axes;
  AxisBinding h;
  h.name = "Horizontal";
  h.negative = Key::A;
  h.positive = Key::D;
  h.altNegative = Key::Left;
  h.altPositive = Key::Right;
  h.padAxis = GamepadAxis::LeftX;
  axes.push_back(h);

  AxisBinding v;
  v.name = "Vertical";
  v.negative = Key::S;
  v.positive = Key::W;
  v.altNegative = Key::Down;
  v.altPositive = Key::Up;
  v.padAxis = GamepadAxis::LeftY;
  v.invertPad = true;  // SDL's stick y grows downward; "Vertical" is positive forward
  axes.push_back(v);

  // A full right stick turns like ~250 px/s of mouse motion at the default sensitivity.
  AxisBinding mx;
  mx.name = "Mouse X";
  mx.mouse = MouseAxis::X;
  mx.padAxis = GamepadAxis::RightX;
  // At the default mouseSensitivity of 0.1, 250 pixels of motion in a second add up to 25, which
  // is what a full stick adds at this rate.
  mx.padRate = 25.0f;
  mx.deadZone = 0.15f;
  axes.push_back(mx);

  // Starting from a copy keeps the rate and dead zone equal on both look axes, so changes to mx
  // above this line carry over.
  AxisBinding my = mx;
  my.name = "Mouse Y";
  my.mouse = MouseAxis::Y;
  my.padAxis = GamepadAxis::RightY;
  my.invertPad = true;
  axes.push_back(my);

  AxisBinding wheel;
  wheel.name = "Mouse ScrollWheel";
  wheel.mouse = MouseAxis::Wheel;
  axes.push_back(wheel);
  return axes;
}

std::vector<ButtonBinding> defaultButtonBindings() {
  auto b = [](std::string name, Key key, Key alt, MouseButton mouse, GamepadButton pad,
              GamepadAxis trigger = GamepadAxis::None) {
    return ButtonBinding{std::move(name), key, alt, mouse, pad, trigger};
  };
  using K = Key;
  using M = MouseButton;
  using P = GamepadButton;
  // Some controls serve two names on purpose of the table: Escape is both Pause and Cancel, pad A
  // both Jump and Submit, and pad B both Crouch and Cancel. One press reports both, and the reader
  // decides which name matters.
  return {
      b("Fire1", K::LeftCtrl, K::None, M::Left, P::None, GamepadAxis::TriggerRight),
      b("Fire2", K::LeftAlt, K::None, M::Right, P::None, GamepadAxis::TriggerLeft),
      b("Fire3", K::LeftShift, K::None, M::Middle, P::RightShoulder),
      b("Reload", K::R, K::None, M::None, P::X),
      b("Jump", K::Space, K::None, M::None, P::A),
      b("Crouch", K::C, K::None, M::None, P::B),
      b("Pause", K::Escape, K::None, M::None, P::Start),
      b("Submit", K::Return, K::None, M::None, P::A),
      b("Cancel", K::Escape, K::None, M::None, P::B),
      b("NextWeapon", K::Q, K::None, M::None, P::Y),
  };
}

}  // namespace rl
