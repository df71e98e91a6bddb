#pragma once
// The vocabulary of input: keys, mouse buttons, gamepad controls and touches. Key values
// are SDL scancodes (USB HID usage ids), so any scancode can be cast to Key.
#include "platform/core/Math.h"

#include <cstdint>

namespace rl {

enum class Key : int {
  None = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
  Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Right = 79, Left = 80, Down = 81, Up = 82,
  LeftCtrl = 224, LeftShift = 225, LeftAlt = 226, RightCtrl = 228, RightShift = 229, RightAlt = 230,
};
inline constexpr int kKeyCount = 512;  // SDL_NUM_SCANCODES

// SDL's button numbers.
enum class MouseButton : int { None = 0, Left = 1, Middle = 2, Right = 3, X1 = 4, X2 = 5 };
inline constexpr int kMouseButtonCount = 6;

// SDL's game-controller button and axis numbers.
enum class GamepadButton : int {
  None = -1, A = 0, B, X, Y, Back, Guide, Start, LeftStick, RightStick,
  LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight,
};
inline constexpr int kGamepadButtonCount = 15;
enum class GamepadAxis : int { None = -1, LeftX = 0, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
inline constexpr int kGamepadAxisCount = 6;

enum class MouseAxis { None, X, Y, Wheel };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in pixels (origin top-left, y down).
struct Touch {
  int64_t fingerId = 0;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};  // movement since the previous frame
  Vec2 startPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
  bool ended() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace rl
