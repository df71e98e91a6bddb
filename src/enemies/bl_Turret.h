#pragma once
// A ground turret: its cannon follows the target and every shot is a ray from the muzzle.
// Only a shot that strikes the player shows: the flash, the report and a visible bullet;
// one that a wall or the ground stops shows nothing and hurts no one.
#include "enemies/TurretGun.h"

namespace rl {

class bl_Turret : public TurretGun {
 public:
  static constexpr float kAimDrop = 0.3f;

 protected:
  float aimDrop() const override { return kAimDrop; }
  void fire() override;
};

}  // namespace rl
