#pragma once
// The aim side of the player's view: closes the field of view to the weapon's zoom while
// the scope is up and opens it again, sways the weapon with the look and breathing, bobs
// it with the walk, keeps the reloading flag and the climb lowering, and calls
// `onFirstZoom` at the first zoom of a mission (the game hangs its scope hint there).
// Sits on the main camera's object.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <functional>
#include <string>

namespace rl {

class Camera;
class LookControl;
class PlayerBody;
class PlayerMotor;
class WeaponMount;
class WeaponRack;

class AimControl : public Component {
 public:
  Ref<PlayerBody> body;
  Ref<WeaponRack> rack;
  Ref<LookControl> look;
  Ref<PlayerMotor> motor;
  Ref<WeaponMount> mount;
  Ref<Camera> camera;  // its own Camera when unset

  float normalFOV = 60.0f;
  bool reloading = false;    // set by the weapon while a reload runs
  float climbOffset = 0.0f;  // set by the weapon while lowered for climbing
  float sideSway = 0.0f;     // -1..1, read by the weapon for its roll
  float bobFactor = 1.0f;

  // Sway and bob in metres at amount 1.
  float swayScale = 0.012f;
  float idleSwayScale = 0.0025f;
  float bobScale = 0.01f;

  // Stepping a scope with several magnifications: the wheel turned up (or the first
  // button) zooms in a step, down (or the second) out; each opening starts at the first.
  std::string zoomWheelAxis = "Mouse ScrollWheel";
  std::string zoomInButton = "ZoomIn";
  std::string zoomOutButton = "ZoomOut";
  std::size_t zoomStep() const { return zoomStep_; }

  std::function<void()> onFirstZoom;
  bool firstZoomSeen() const { return firstZoomSeen_; }

  void Awake() override;
  void LateUpdate() override;

 private:
  float breath_ = 0.0f;
  float bobPhase_ = 0.0f;
  bool firstZoomSeen_ = false;
  std::size_t zoomStep_ = 0;
  float lastYaw_ = 0.0f, lastPitch_ = 0.0f;
  Vec2 sway_{0.0f};
};

}  // namespace rl
