#pragma once
// Turns the player's view from the look axes. "Mouse X"/"Mouse Y" already carry the
// mouse, the right stick and the on-screen touch pad, each as motion this frame, so the
// view needs no per-device code. Yaw turns this object; pitch turns `pitchObject`
// (the camera node). Recoil accumulators are added by the weapon and wear off by
// themselves. Disable the component to freeze the view.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class GameObject;

class LookControl : public Component {
 public:
  // The saved key (the game names it) of the aiming sensitivity the settings screen
  // writes (0.1 .. 2), read when the control wakes; 1 when absent or unnamed.
  std::string sensitivityKey;
  // Saved keys (named by the game) of the vertical look turned over (1) and of the
  // share of the sensitivity kept while scoped; when absent or unnamed the fields keep
  // what they hold.
  std::string invertKey;
  std::string zoomSensitivityKey;

  float sensitivity = 1.0f;
  // Degrees of turn per unit of look axis at sensitivity 1.
  float degreesPerUnit = 2.5f;
  // Multiplies the sensitivity while the scope is up, so aiming stays steady.
  float zoomSensitivityFactor = 0.35f;
  // Pushing the look up (mouse or stick) looks down.
  bool invertY = false;
  bool zoomed = false;

  // Pitch: positive looks down. Yaw limits only apply when limitYaw is set.
  float minimumPitch = -70.0f;
  float maximumPitch = 70.0f;
  bool limitYaw = false;
  float minimumYaw = -180.0f;
  float maximumYaw = 180.0f;

  // How fast the view catches up with the input (1/s); 0 turns at once.
  float smoothing = 25.0f;

  // Target angles the input has asked for, and the view as it is shown.
  float yaw = 0.0f;
  float pitch = 0.0f;  // the vertical look angle
  float shownYaw() const { return shownYaw_; }
  float shownPitch() const { return shownPitch_; }

  // Added by the weapon per shot (degrees): X turns right, Y lifts the view.
  float recoilX = 0.0f;
  float recoilY = 0.0f;
  float recoilRecovery = 8.0f;  // 1/s

  // Fine aim with a dead zone: the weapon reads this flag.
  bool deadzoneLooking = false;

  // Where the view starts (and returns to on resetToStart).
  float startingYaw = 0.0f;
  float startingPitch = 0.0f;

  Ref<GameObject> pitchObject;

  // Puts the view at the starting angles at once, with no recoil left.
  void resetToStart();
  // Sets the starting angles and jumps there.
  void setStartingAngles(float yawDegrees, float pitchDegrees);
  // Reads the saved sensitivity, inversion and scope share again (after the settings
  // screen changed them).
  void readSensitivity();

  void Awake() override;
  void Update() override;

 private:
  void apply();
  float clampPitch(float p) const;
  float clampYaw(float y) const;

  float shownYaw_ = 0.0f;
  float shownPitch_ = 0.0f;
};

}  // namespace rl
