#pragma once
// The helicopter's chin gun: the turret scheme with every shot shown (flash, report,
// visible bullet) whatever it strikes. The helicopter sets its target every frame of
// station keeping.
#include "enemies/TurretGun.h"

namespace rl {

class hi_bl_Turret : public TurretGun {
 public:
  static constexpr float kAimDrop = 0.1f;

 protected:
  float aimDrop() const override { return kAimDrop; }
  void fire() override;
};

}  // namespace rl
