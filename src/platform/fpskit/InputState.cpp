/*
 * Copies the named buttons and axes of the input system into plain fields once per frame, for
 * other components to read. Awake adds default bindings where none exist; after that Update calls
 * refresh, which either overwrites every field or, with input disabled, clears them all.
 */
#include "platform/fpskit/InputState.h"

#include "platform/ui/EventSystem.h"

#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// An existing binding wins, so these defaults never replace a configured one.
void ensureButton(InputSystem& input, const char* name, Key key, GamepadButton pad) {
  if (input.buttonBinding(name)) return;
  ButtonBinding b;
  b.name = name;
  b.key = key;
  b.pad = pad;
  input.setButtonBinding(b);
}

ActionInput readAction(const InputSystem& input, const char* name) {
  return {input.getButton(name), input.getButtonDown(name), input.getButtonUp(name)};
}

float axisValue(const InputSystem& input, const char* name) {
  float v = input.getAxis(name);
  // NaN is caught before the clamp, which would let it through; an unusable axis reads as centred.
  return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

void InputState::Awake() {
  auto& input = runtime().system<InputSystem>();
  using K = Key;
  using P = GamepadButton;
  // Just these six names get a default here; fire, zoom, reload, jump and crouch rely on bindings
  // made elsewhere.
  ensureButton(input, kFireMode, K::B, P::DpadUp);
  ensureButton(input, kMelee, K::V, P::LeftShoulder);
  ensureButton(input, kGrenade, K::G, P::DpadRight);
  ensureButton(input, kFlashlight, K::F, P::DpadLeft);
  ensureButton(input, kProne, K::Z, P::DpadDown);
  ensureButton(input, kSprint, K::LeftShift, P::LeftStick);
}

void InputState::Update() {
  refresh();
}

void InputState::clear() {
  fire = zoom = reload = fireMode = melee = grenadeHold = flashlight = {};
  jump = crouch = prone = sprint = {};
  moveX = moveY = 0.0f;
}

void InputState::refresh() {
  // Clearing, rather than merely returning, keeps a button held at that moment from staying held.
  // No release is reported for it either.
  if (!inputEnabled) {
    clear();
    return;
  }
  const auto& input = runtime().system<InputSystem>();
  fire = readAction(input, kFire);
  // A click on an interface button (the scope, reload, pause) is not a shot; the
  // on-screen fire button holds the virtual button and still fires.
  if (const EventSystem* events = runtime().findSystem<EventSystem>())
    if (events->isFingerOnUi(EventSystem::kMouseFinger) && !input.virtualButtonHeld(kFire))
      fire = {};
  zoom = readAction(input, kZoom);
  reload = readAction(input, kReload);
  fireMode = readAction(input, kFireMode);
  melee = readAction(input, kMelee);
  grenadeHold = readAction(input, kGrenade);
  flashlight = readAction(input, kFlashlight);
  jump = readAction(input, kJump);
  crouch = readAction(input, kCrouch);
  prone = readAction(input, kProne);
  sprint = readAction(input, kSprint);
  moveX = axisValue(input, "Horizontal");
  moveY = axisValue(input, "Vertical");
}

}  // namespace rl
