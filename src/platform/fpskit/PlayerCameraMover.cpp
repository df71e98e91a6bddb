/*
 * Turns the camera and weapon to a post's rotation, then hands the look control a starting yaw
 * chosen by mode and set index. The angles can also be applied alone, when there is no post to
 * turn to.
 */
#include "platform/fpskit/PlayerCameraMover.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fpskit/LookControl.h"

namespace rl {

float PlayerCameraMover::startingYaw(const std::string& mode, int setIndex) {
  if (setIndex < 0) {
    log::warn("PlayerCameraMover: set index {} is negative; facing 90", setIndex);
    return 90.0f;
  }
  if (mode == "Gunner") {
    if (setIndex <= 2) return 180.0f;
    if (setIndex == 3) return 240.0f;
    return 90.0f;
  }
  if (mode != "Sniper") log::warn("PlayerCameraMover: unknown mode '{}'; using the sniper angles", mode);
  // The bound tested below must match this table's length; later indices face 90.
  static constexpr float kSniperYaw[] = {-175.0f, 91.056f, 80.058f, -35.0f};
  if (setIndex < 4) return kSniperYaw[setIndex];
  return 90.0f;
}

float PlayerCameraMover::startingYaw() const {
  // Modes other than Gunner take the sniper index, in step with the fallback to sniper angles in
  // the lookup.
  return startingYaw(mode, mode == "Gunner" ? gunnerSetIndex : sniperSetIndex);
}

void PlayerCameraMover::moveToPoint(const Transform& point) {
  Quat rotation = point.rotation();
  if (GameObject* cam = cameraObject.get()) cam->transform().setRotation(rotation);
  if (GameObject* weapon = weaponObject.get()) weapon->transform().setRotation(rotation);
  applyStartingAngles();
}

void PlayerCameraMover::applyStartingAngles() {
  LookControl* control = look.get();
  if (!control) control = gameObject().getComponentInChildren<LookControl>(true);
  if (!control) {
    log::warn("PlayerCameraMover on '{}': no look control to set", name());
    return;
  }
  control->setStartingAngles(startingYaw(), 0.0f);
}

}  // namespace rl
