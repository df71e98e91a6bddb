#pragma once
// What the weapon rack and the aim control need of a weapon the game puts in the rack.
// The game's weapon component implements it; the kit never sees the weapon's own type.
#include "platform/core/Math.h"

#include <vector>

namespace rl {

// The weapon's zoom, sway, bob and kick-back configuration, read by AimControl.
struct WeaponAimSettings {
  bool canZoom = true;
  float zoomFOV = 55.0f;         // vertical field of view under the scope, degrees
  // More than one: the scope's magnifications (fields of view), stepped while it is up.
  std::vector<float> zoomSteps;
  float zoomSpeed = 120.0f;      // degrees of field of view a second
  float zoomSensitivity = 0.3f;  // look sensitivity factor while zoomed
  float swayAmountUnzoomed = 1.0f;
  float swayAmountZoomed = 1.0f;
  float idleSwayAmt = 1.0f;
  float zoomIdleSwayAmt = 1.0f;
  Vec3 unzoomPosition{-0.02f, 0.0127f, 0.0f};
  Vec3 zoomPosition{-0.07f, 0.032f, 0.0f};
  float kickBackAmtUnzoom = -0.025f;
  float kickBackAmtZoom = -0.0175f;
  Vec3 walkBobPosition{1.0f};
  Vec3 zoomBobPosition{1.0f};
};

class RackWeapon {
 public:
  virtual ~RackWeapon() = default;
  // The rack has just selected the weapon (every time it is brought up).
  virtual void InitializeWeapon() = 0;
  // Upgrade values for the mission: magazine size (also the rounds a reload loads and
  // the rounds in the magazine now), damage per hit and reserve ammunition.
  virtual void applyUpgrades(int clipSize, int damage, int ammo) = 0;
  virtual WeaponAimSettings aimSettings() const = 0;
  virtual bool isMeleeWeapon() const = 0;
  // Abandons a bow or throw pull (switching, hiding).
  virtual void CancelWeaponPull(bool neutralAnim) = 0;
  // Stops a running reload (the rack does on every raise).
  virtual void stopReload() = 0;
};

}  // namespace rl
