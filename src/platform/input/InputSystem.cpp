/*
 * Collects SDL and injected input as it arrives and publishes it a frame at a time. handleEvent
 * changes raw and pending state, then frameStart commits it, so queries about keys, mouse and
 * buttons give stable answers for the whole frame. Named axes and buttons are looked up by name
 * and merge keyboard, mouse, pads and virtual controls at the moment of the query. Events have to
 * be handled before frameStart to count in that frame. The left mouse button can also play a
 * finger in the touch tracker.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rl {

namespace {

// Picks by magnitude but keeps the sign, so 0.4 and -1 give -1. On a tie the earlier value wins,
// and an empty list gives 0.
float largest(std::initializer_list<float> values) {
  float best = 0.0f;
  for (float v : values)
    if (std::fabs(v) > std::fabs(best)) best = v;
  return best;
}

}  // namespace

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
  for (const AxisBinding& b : defaultAxisBindings()) axes_.push_back(AxisState{b});
  for (const ButtonBinding& b : defaultButtonBindings()) buttons_.push_back(ButtonState{b});
  // Controllers only announce themselves once the subsystem is up; it needs no video.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
      ownsControllerSubsystem_ = true;
    else
      log::warn("input: game controllers unavailable: {}", SDL_GetError());
  }
}

InputSystem::~InputSystem() {
  // The pointer goes back to the desktop with the game.
  if (captured_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
  pads_.closeAll();  // before the subsystem goes
  // Shuts the subsystem down only if the constructor started it, leaving one that was already
  // running to its owner.
  if (ownsControllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// ---------------------------------------------------------------- frame

void InputSystem::frameStart() {
  // Keys are committed before the axes are eased further down, because keyRaw reads the published
  // held flags.
  for (DigitalState& k : keys_) k.commit();
  anyKeyDown_ = std::exchange(anyKeyPressed_, false);
  text_ = std::exchange(pendingText_, {});

  for (DigitalState& b : mouseButtons_) b.commit();
  focusLost_ = std::exchange(pendingFocusLost_, false);
  mousePosition_ = pendingMousePosition_;
  // Motion and wheel are sums over the events since the last frame, so they are cleared as they
  // are taken. The position is a latest value and stays.
  mouseDelta_ = std::exchange(pendingMouseDelta_, Vec2(0.0f));
  wheel_ = std::exchange(pendingWheel_, 0.0f);

  touchTracker_.commit();
  pads_.commit();
  for (auto& [name, state] : virtualButtons_) state.commit();

  // Keys ease toward their target like the classic digital axes.
  float dt = runtime_.time().unscaledDeltaTime();
  for (AxisState& a : axes_) {
    const AxisBinding& b = a.binding;
    float target = keyRaw(b);
    if (target != 0.0f) {
      // With snap, an axis at 0.6 that is asked for -1 restarts from 0. At sensitivity 3 and a
      // step of 0.1 s it then reads -0.3; without snap it would still be at 0.3.
      if (b.snap && a.smoothed * target < 0.0f) a.smoothed = 0.0f;
      a.smoothed = moveTowards(a.smoothed, target, b.sensitivity * dt);
    } else {
      a.smoothed = moveTowards(a.smoothed, 0.0f, b.gravity * dt);
    }
  }
}

// ---------------------------------------------------------------- events

void InputSystem::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // press() ignores a key that is already down, but a repeat would still set anyKeyPressed_
      // and make a held key look newly pressed.
      if (event.key.repeat) return;
      int code = event.key.keysym.scancode;
      if (code <= 0 || code >= kKeyCount) return;
      if (event.type == SDL_KEYDOWN) {
        keys_[code].press();
        lastDevice_ = InputDevice::KeyboardMouse;
        anyKeyPressed_ = true;
      } else {
        keys_[code].release();
      }
      return;
    }
    case SDL_TEXTINPUT:
      // Several text events can arrive within one frame, so they are appended.
      pendingText_ += event.text.text;
      return;
    case SDL_MOUSEMOTION:
      // SDL's mouse copies of touches: the touches already count.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      pendingMousePosition_ = Vec2(event.motion.x, event.motion.y);
      pendingMouseDelta_ += Vec2(event.motion.xrel, event.motion.yrel);
      // A motion event without movement does not take the last-used device away from a pad or a
      // touch.
      if (event.motion.xrel != 0 || event.motion.yrel != 0) lastDevice_ = InputDevice::KeyboardMouse;
      if (mouseTouchActive_)
        touchTracker_.push(kMouseFingerId, pendingMousePosition_, TouchPhase::Moved);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      handleMouseButton(event);
      return;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // The precise value carries fractions of a notch from smooth wheels; the whole-number field
      // is the fallback when it is zero.
      float y =
          event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      // SDL reports a flipped wheel with its sign reversed, so this brings both kinds to the same
      // direction.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      pendingWheel_ += y;
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.5 on a width of 1280 becomes
      // pixel 640.
      Vec2 pixel(event.tfinger.x * Screen::width, event.tfinger.y * Screen::height);
      TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
      touchTracker_.push(event.tfinger.fingerId, pixel, phase);
      lastDevice_ = InputDevice::Touch;
      return;
    }
    case SDL_WINDOWEVENT:
      // Keys released while another window has focus never reach us.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        releaseEverything();
        focused_ = false;
        pendingFocusLost_ = true;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      lastDevice_ = InputDevice::Gamepad;
      pads_.handleEvent(event);
      return;
    // 12000 of 32767 is about 37 percent of the travel. It decides only which device counts as
    // last used; smaller values still reach the pads.
    case SDL_CONTROLLERAXISMOTION:
      // Past a resting stick's drift: a real push.
      if (std::abs(static_cast<int>(event.caxis.value)) > 12000) lastDevice_ = InputDevice::Gamepad;
      pads_.handleEvent(event);
      return;
    default:
      pads_.handleEvent(event);
      return;
  }
}

void InputSystem::handleMouseButton(const SDL_Event& event) {
  if (event.button.which == SDL_TOUCH_MOUSEID) return;
  int b = event.button.button;
  if (b <= 0 || b >= kMouseButtonCount) return;
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  lastDevice_ = InputDevice::KeyboardMouse;
  // A captured pointer has no place on screen: the click is where the crosshair is.
  if (!captured_) pendingMousePosition_ = Vec2(event.button.x, event.button.y);
  mouseButtons_[b].set(down);
  if (!down && swallowed_[b] && !mouseButtons_[b].raw()) {
    // Let go of a swallowed click: from the next press on it counts again. Its press and
    // release never show.
    swallowed_[b] = false;
    mouseButtons_[b] = DigitalState{};
  }
  if (b != SDL_BUTTON_LEFT) return;
  // The mouse starts playing a finger only with a visible pointer and while no real finger is
  // down, so it cannot mix with actual touches. The release branch checks just mouseTouchActive_,
  // so a finger once begun still ends whatever mouseTouch_ says by then.
  if (down && mouseTouch_ && !captured_ && !mouseTouchActive_ && !touchTracker_.anyDownExcept(kMouseFingerId)) {
    mouseTouchActive_ = true;
    touchTracker_.push(kMouseFingerId, pendingMousePosition_, TouchPhase::Began);
  } else if (!down && mouseTouchActive_) {
    mouseTouchActive_ = false;
    touchTracker_.push(kMouseFingerId, pendingMousePosition_, TouchPhase::Ended);
  }
}

void InputSystem::setPointerCaptured(bool on) {
  if (on == captured_) return;
  // The flag follows the request even when SDL refuses the mode or video is not running.
  // mouseValue goes by this flag, so mouse look still switches on.
  captured_ = on;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0)
    log::warn("input: relative mouse mode {}: {}", on ? "unavailable" : "stuck", SDL_GetError());
  if (on && mouseTouchActive_) {
    // The finger the mouse was playing lifts: a hidden pointer presses nothing.
    mouseTouchActive_ = false;
    touchTracker_.push(kMouseFingerId, pendingMousePosition_, TouchPhase::Canceled);
  }
}

// Hides a click that has already been used for something else. While the button is physically
// down, swallowed_ makes mouse_() answer "not pressed", and handleMouseButton clears the mark when
// the button comes up.
void InputSystem::swallowMouseButton(MouseButton b) {
  int i = static_cast<int>(b);
  if (i <= 0 || i >= kMouseButtonCount) return;
  if (mouseButtons_[i].raw())
    swallowed_[i] = true;
  else
    mouseButtons_[i] = DigitalState{};  // a click already let go: forget it now
}

// Works on the raw states, so the releases appear as ordinary "up" edges at the next frameStart.
// Virtual buttons and axes are left as they are.
void InputSystem::releaseEverything() {
  for (DigitalState& k : keys_) k.release();
  for (DigitalState& b : mouseButtons_) b.release();
  pads_.releaseAll();
  touchTracker_.cancelAll();
  // cancelAll has dealt with the mouse's finger too, so the later button release must not push a
  // second ending for it.
  mouseTouchActive_ = false;
}

// ---------------------------------------------------------------- injection

void InputSystem::injectKey(Key key, bool down) {
  SDL_Event e;
  // Zeroing matters beyond tidiness: it leaves `repeat` at 0, and handleEvent drops repeats.
  SDL_zero(e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
  handleEvent(e);
}

void InputSystem::injectMouseButton(MouseButton button, bool down) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = static_cast<Uint8>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // The click reuses the pending position, so handling it does not move the pointer beyond
  // rounding to whole pixels.
  e.button.x = static_cast<Sint32>(std::lround(pendingMousePosition_.x));
  e.button.y = static_cast<Sint32>(std::lround(pendingMousePosition_.y));
  handleEvent(e);
}

void InputSystem::injectMouseMotion(Vec2 position, Vec2 delta) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  // SDL's motion fields are integers, so fractions are rounded: a delta of 0.4 is lost and 0.6
  // counts as 1.
  e.motion.x = static_cast<Sint32>(std::lround(position.x));
  e.motion.y = static_cast<Sint32>(std::lround(position.y));
  e.motion.xrel = static_cast<Sint32>(std::lround(delta.x));
  e.motion.yrel = static_cast<Sint32>(std::lround(delta.y));
  handleEvent(e);
}

void InputSystem::injectMouseWheel(float notches) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEWHEEL;
  // Half a notch gives 0 in the whole-number field, but the handler prefers preciseY, so it still
  // counts as 0.5.
  e.wheel.preciseY = notches;
  e.wheel.y = static_cast<Sint32>(notches);
  handleEvent(e);
}

void InputSystem::injectTouch(int64_t fingerId, Vec2 pixel, TouchPhase phase) {
  // Straight to the tracker: pixels stay exact and SDL has no "canceled" event.
  touchTracker_.push(fingerId, pixel, phase);
  if (fingerId != kMouseFingerId) lastDevice_ = InputDevice::Touch;
}

void InputSystem::injectGamepadButton(int32_t pad, GamepadButton button, bool down) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  // The number is used as an SDL instance id. An id not seen before gets its own record in pads_,
  // without an opened controller.
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  handleEvent(e);
}

void InputSystem::injectGamepadAxis(int32_t pad, GamepadAxis axis, float value) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  // Clamping first keeps the result within 16 bits. GamepadSet divides by the same 32767, so -1, 0
  // and 1 come back exactly.
  e.caxis.value = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
  handleEvent(e);
}

// ---------------------------------------------------------------- devices

const DigitalState& InputSystem::key_(Key key) const {
  static const DigitalState kNone;
  int i = static_cast<int>(key);
  return i > 0 && i < kKeyCount ? keys_[i] : kNone;
}

// A swallowed button reads as the shared idle state, which hides its press, hold and release
// alike.
const DigitalState& InputSystem::mouse_(MouseButton b) const {
  static const DigitalState kNone;
  int i = static_cast<int>(b);
  return i > 0 && i < kMouseButtonCount && !swallowed_[i] ? mouseButtons_[i] : kNone;
}

float InputSystem::gamepadAxis(GamepadAxis a, float deadZone) const {
  int i = static_cast<int>(a);
  if (i < 0) return 0.0f;
  // The upper limit keeps 1 - deadZone from reaching zero in the divisions below.
  deadZone = std::clamp(deadZone, 0.0f, 0.99f);
  // Triggers have one direction and are scaled on their own: with a dead zone of 0.2, a value of
  // 0.6 gives 0.5.
  if (i >= static_cast<int>(GamepadAxis::TriggerLeft)) {
    float v = pads_.axis(a);
    return v <= deadZone ? 0.0f : std::min((v - deadZone) / (1.0f - deadZone), 1.0f);
  }
  // Radial dead zone over the whole stick, so diagonals don't stick to the axes.
  Vec2 stick(pads_.axis(static_cast<GamepadAxis>(i & ~1)),
             pads_.axis(static_cast<GamepadAxis>(i | 1)));
  float length = glm::length(stick);
  if (length <= deadZone) return 0.0f;
  // The travel past the dead zone is stretched back to 0..1, so output starts from 0 without a
  // jump. A stick at (0.3, 0.4) has length 0.5; a dead zone of 0.2 scales that to 0.375, and x
  // becomes 0.3 / 0.5 * 0.375 = 0.225. A corner at (1, 1) is capped at length 1, about 0.707 on
  // each axis.
  float scaled = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
  float component = (i & 1) ? stick.y : stick.x;
  return component / length * scaled;
}

// ---------------------------------------------------------------- named axes

float InputSystem::keyRaw(const AxisBinding& b) const {
  // Opposite keys held together cancel to 0, and two keys for the same direction count once.
  bool pos = isKeyHeld(b.positive) || isKeyHeld(b.altPositive);
  bool neg = isKeyHeld(b.negative) || isKeyHeld(b.altNegative);
  return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

float InputSystem::padValue(const AxisBinding& b) const {
  float v = gamepadAxis(b.padAxis, b.deadZone);
  if (b.invertPad) v = -v;
  // Multiplying by the frame time makes turning independent of frame rate: a full stick at rate 25
  // adds about 0.42 in a frame of 1/60 s.
  if (b.padRate > 0.0f) v *= b.padRate * runtime_.time().unscaledDeltaTime();
  return v;
}

float InputSystem::mouseValue(const AxisBinding& b) const {
  // A free pointer does not turn the view when mouse look needs capture. The wheel works either
  // way.
  const bool looking = captured_ || !mouseLookNeedsCapture_;
  switch (b.mouse) {
    case MouseAxis::X:
      return looking ? mouseDelta_.x * b.mouseSensitivity : 0.0f;
    case MouseAxis::Y:
      return looking ? -mouseDelta_.y * b.mouseSensitivity : 0.0f;  // up is positive
    case MouseAxis::Wheel:
      return wheel_ * b.mouseSensitivity;
    default:
      return 0.0f;
  }
}

float InputSystem::virtualAxis(const std::string& name) const {
  auto it = virtualAxes_.find(name);
  return it == virtualAxes_.end() ? 0.0f : it->second;
}

const InputSystem::AxisState* InputSystem::findAxis(const std::string& name) const {
  for (const AxisState& a : axes_)
    if (a.binding.name == name) return &a;
  return nullptr;
}

const InputSystem::ButtonState* InputSystem::findButton(const std::string& name) const {
  for (const ButtonState& b : buttons_)
    if (b.binding.name == name) return &b;
  return nullptr;
}

void InputSystem::reportUnknown(const std::string& kind, const std::string& name) const {
  // insert() reports whether the entry is new, so a name read every frame is logged once. The kind
  // is part of the entry, so an axis and a button of the same name are reported separately.
  if (reported_.insert(kind + ":" + name).second)
    log::error("input: no {} named \"{}\" (reads as {})", kind, name,
               kind == "axis" ? "0" : "false");
}

float InputSystem::getAxis(const std::string& name) const {
  const AxisState* a = findAxis(name);
  if (!a) {
    if (!virtualAxes_.count(name)) reportUnknown("axis", name);
    return virtualAxis(name);
  }
  // The strongest source wins instead of a sum, so a held key and a pushed stick together do not
  // exceed what either gives alone.
  return largest({a->smoothed, padValue(a->binding), mouseValue(a->binding), virtualAxis(name)});
}

float InputSystem::getAxisRaw(const std::string& name) const {
  const AxisState* a = findAxis(name);
  if (!a) {
    if (!virtualAxes_.count(name)) reportUnknown("axis", name);
    return virtualAxis(name);
  }
  // Differs from getAxis only in the keys, which jump straight to -1, 0 or 1. Pad and mouse values
  // are the same in both.
  return largest(
      {keyRaw(a->binding), padValue(a->binding), mouseValue(a->binding), virtualAxis(name)});
}

// which: 0 held, 1 down, 2 up.
bool InputSystem::buttonQuery(const std::string& name, int which) const {
  const ButtonState* b = findButton(name);
  auto v = virtualButtons_.find(name);
  if (!b && v == virtualButtons_.end()) {
    reportUnknown("button", name);
    return false;
  }
  // Five bound sources and one virtual button fill the six slots, so a further source needs a
  // larger array. Unbound sources point at an idle state and add nothing.
  const DigitalState* sources[6] = {};
  int n = 0;
  if (b) {
    const ButtonBinding& bb = b->binding;
    sources[n++] = &key_(bb.key);
    sources[n++] = &key_(bb.altKey);
    sources[n++] = &mouse_(bb.mouse);
    sources[n++] = &pads_.button(bb.pad);
    sources[n++] = &pads_.trigger(bb.trigger);
  }
  if (v != virtualButtons_.end()) sources[n++] = &v->second;
  bool held = false, down = false, up = false;
  for (int i = 0; i < n; ++i) {
    held |= sources[i]->held;
    down |= sources[i]->down;
    up |= sources[i]->up;
  }
  if (which == 0) return held;
  // Pressing a second source while the first is held counts as a new press.
  if (which == 1) return down;
  return up && !held;  // letting go of one of two held sources is not a release
}

bool InputSystem::getButton(const std::string& name) const {
  return buttonQuery(name, 0);
}
bool InputSystem::getButtonDown(const std::string& name) const {
  return buttonQuery(name, 1);
}
bool InputSystem::getButtonUp(const std::string& name) const {
  return buttonQuery(name, 2);
}

void InputSystem::setAxisBinding(const AxisBinding& binding) {
  for (AxisState& a : axes_)
    if (a.binding.name == binding.name) {
      // Only the binding is replaced. The eased value stays and moves on from where it is under
      // the new settings.
      a.binding = binding;
      return;
    }
  axes_.push_back(AxisState{binding});
}

void InputSystem::setButtonBinding(const ButtonBinding& binding) {
  for (ButtonState& b : buttons_)
    if (b.binding.name == binding.name) {
      b.binding = binding;
      return;
    }
  buttons_.push_back(ButtonState{binding});
}

// The pointer leads into axes_, so it must not be kept across a setAxisBinding call that adds a
// new name, as the vector may move its elements. buttonBinding has the same limit.
AxisBinding* InputSystem::axisBinding(const std::string& name) {
  for (AxisState& a : axes_)
    if (a.binding.name == name) return &a.binding;
  return nullptr;
}

ButtonBinding* InputSystem::buttonBinding(const std::string& name) {
  for (ButtonState& b : buttons_)
    if (b.binding.name == name) return &b.binding;
  return nullptr;
}

void InputSystem::setVirtualAxis(const std::string& name, float value) {
  // NaN or infinity would otherwise reach the game, since getAxis hands out a purely virtual axis
  // unchanged.
  if (!std::isfinite(value)) value = 0.0f;
  // Takes effect at once, not at the next frameStart, and holds until it is set again. Setting it
  // also makes the name known, so getAxis stops reporting it.
  virtualAxes_[name] = value;
}

void InputSystem::pressVirtualButton(const std::string& name) {
  // Creates the button on first use. The press becomes visible at the next frameStart, like that
  // of a real key.
  virtualButtons_[name].press();
}
void InputSystem::releaseVirtualButton(const std::string& name) {
  virtualButtons_[name].release();
}

bool InputSystem::virtualButtonHeld(const std::string& name) const {
  auto v = virtualButtons_.find(name);
  // Reads the published state of the virtual button alone, without the keys or pads bound to the
  // same name.
  return v != virtualButtons_.end() && v->second.held;
}

}  // namespace rl
