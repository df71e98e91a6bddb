#pragma once
// Keyboard, mouse, touches and game controllers, read a frame at a time, plus the named
// axes and buttons the game asks for. The window hands every SDL event to handleEvent;
// frameStart publishes what arrived, so "down" and "up" hold for exactly one frame.
// Nothing here needs SDL video: tests and the autoplay robot use the inject calls.
#include "platform/core/EngineSystem.h"
#include "platform/input/DigitalState.h"
#include "platform/input/GamepadSet.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputTypes.h"
#include "platform/input/TouchTracker.h"

#include <map>
#include <set>
#include <string>
#include <vector>

union SDL_Event;

namespace rl {

class Runtime;

// What the player last touched, so the interface can show the right hints.
enum class InputDevice { None, KeyboardMouse, Gamepad, Touch };

class InputSystem final : public EngineSystem {
 public:
  // The finger id of the touch the left mouse button plays.
  static constexpr int64_t kMouseFingerId = -1;

  explicit InputSystem(Runtime& runtime);
  ~InputSystem() override;

  // Late in frame start, after whoever pumps the SDL events.
  int order() const override { return 100; }
  void frameStart() override;

  void handleEvent(const SDL_Event& event);

  // --- keyboard ---
  bool isKeyHeld(Key key) const { return key_(key).held; }
  bool isKeyDown(Key key) const { return key_(key).down; }
  bool isKeyUp(Key key) const { return key_(key).up; }
  bool anyKeyDown() const { return anyKeyDown_; }
  // Text typed this frame (UTF-8).
  const std::string& textInput() const { return text_; }

  // --- mouse ---
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  float mouseWheel() const { return wheel_; }
  bool isMouseHeld(MouseButton b) const { return mouse_(b).held; }
  bool isMouseDown(MouseButton b) const { return mouse_(b).down; }
  bool isMouseUp(MouseButton b) const { return mouse_(b).up; }

  // A captured pointer (relative mouse mode): hidden, held in the window, and reporting
  // motion without an edge. While captured the left button is a trigger, not a finger on
  // the interface. Takes effect on SDL when its video is up; the state is kept either way.
  void setPointerCaptured(bool on);
  bool pointerCaptured() const { return captured_; }
  // In a real window mouse motion turns the view only while the pointer is captured, so
  // moving a free pointer to a button doesn't swing the view. Off by default (tests and
  // the robot feed motion directly).
  void setMouseLookNeedsCapture(bool on) { mouseLookNeedsCapture_ = on; }
  bool mouseLookNeedsCapture() const { return mouseLookNeedsCapture_; }
  // The button reads as up until it is next released: a click that was used for something
  // else (taking the pointer back) is not also a shot.
  void swallowMouseButton(MouseButton b);

  // --- window focus ---
  bool windowFocused() const { return focused_; }
  // True for the one frame after the window lost focus.
  bool focusLostThisFrame() const { return focusLost_; }

  // The device of the latest key, click, motion, touch or pad input.
  InputDevice lastDevice() const { return lastDevice_; }

  // --- touches ---
  const std::vector<Touch>& touches() const { return touchTracker_.touches(); }
  const Touch* findTouch(int64_t fingerId) const { return touchTracker_.find(fingerId); }
  // The left mouse button acts as a touch while no real finger is down (on by default).
  void setMouseEmulatesTouch(bool on) { mouseTouch_ = on; }
  bool claimTouch(int64_t fingerId, const void* owner) {
    return touchTracker_.claim(fingerId, owner);
  }
  void releaseTouch(int64_t fingerId, const void* owner) { touchTracker_.release(fingerId, owner); }
  const void* touchOwner(int64_t fingerId) const { return touchTracker_.owner(fingerId); }

  // --- gamepad ---
  bool isGamepadHeld(GamepadButton b) const { return pads_.button(b).held; }
  bool isGamepadDown(GamepadButton b) const { return pads_.button(b).down; }
  bool isGamepadUp(GamepadButton b) const { return pads_.button(b).up; }
  // A stick component with a radial dead zone (or a trigger with a plain one).
  float gamepadAxis(GamepadAxis a, float deadZone = 0.2f) const;
  std::size_t gamepadsConnected() const { return pads_.connected(); }

  // --- named axes and buttons ---
  float getAxis(const std::string& name) const;
  float getAxisRaw(const std::string& name) const;
  bool getButton(const std::string& name) const;
  bool getButtonDown(const std::string& name) const;
  bool getButtonUp(const std::string& name) const;
  // Adds a binding or replaces the one of that name.
  void setAxisBinding(const AxisBinding& binding);
  void setButtonBinding(const ButtonBinding& binding);
  AxisBinding* axisBinding(const std::string& name);
  // Whether a named button has a binding (asking an unknown name logs it once).
  bool buttonBindingKnown(const std::string& name) const { return findButton(name) != nullptr; }
  ButtonBinding* buttonBinding(const std::string& name);

  // --- virtual sources (on-screen controls, tests, autoplay) ---
  // Merged with the physical sources: the larger magnitude wins for axes, OR for buttons.
  // A virtual axis keeps its value until it is set again.
  void setVirtualAxis(const std::string& name, float value);
  void pressVirtualButton(const std::string& name);
  void releaseVirtualButton(const std::string& name);
  // Whether an on-screen control (or a test) holds the virtual button this frame.
  bool virtualButtonHeld(const std::string& name) const;

  // --- injection: each becomes the SDL event a real device would send ---
  void injectKey(Key key, bool down);
  void injectMouseButton(MouseButton button, bool down);
  void injectMouseMotion(Vec2 position, Vec2 delta);
  void injectMouseWheel(float notches);
  // Phase Began, Moved, Ended or Canceled; pixel position.
  void injectTouch(int64_t fingerId, Vec2 pixel, TouchPhase phase);
  void injectGamepadButton(int32_t pad, GamepadButton button, bool down);
  void injectGamepadAxis(int32_t pad, GamepadAxis axis, float value);

 private:
  struct AxisState {
    AxisBinding binding;
    float smoothed = 0.0f;
  };
  struct ButtonState {
    ButtonBinding binding;
  };

  const DigitalState& key_(Key key) const;
  const DigitalState& mouse_(MouseButton b) const;
  void handleMouseButton(const SDL_Event& event);
  void releaseEverything();
  float keyRaw(const AxisBinding& b) const;
  float padValue(const AxisBinding& b) const;
  float mouseValue(const AxisBinding& b) const;
  float virtualAxis(const std::string& name) const;
  const AxisState* findAxis(const std::string& name) const;
  const ButtonState* findButton(const std::string& name) const;
  // Held/down/up of a named button from all its sources.
  bool buttonQuery(const std::string& name, int which) const;
  void reportUnknown(const std::string& kind, const std::string& name) const;

  Runtime& runtime_;
  bool ownsControllerSubsystem_ = false;

  DigitalState keys_[kKeyCount];
  bool anyKeyDown_ = false;
  bool anyKeyPressed_ = false;
  std::string text_, pendingText_;

  DigitalState mouseButtons_[kMouseButtonCount];
  bool swallowed_[kMouseButtonCount] = {};
  bool captured_ = false;
  bool mouseLookNeedsCapture_ = false;
  bool focused_ = true;
  bool focusLost_ = false, pendingFocusLost_ = false;
  InputDevice lastDevice_ = InputDevice::None;
  Vec2 mousePosition_{0.0f}, pendingMousePosition_{0.0f};
  Vec2 mouseDelta_{0.0f}, pendingMouseDelta_{0.0f};
  float wheel_ = 0.0f, pendingWheel_ = 0.0f;

  TouchTracker touchTracker_;
  bool mouseTouch_ = true;
  bool mouseTouchActive_ = false;

  GamepadSet pads_;

  std::vector<AxisState> axes_;
  std::vector<ButtonState> buttons_;
  std::map<std::string, float, std::less<>> virtualAxes_;
  std::map<std::string, DigitalState, std::less<>> virtualButtons_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace rl
