#pragma once
// Anything that answers a player's shot besides soldiers, vehicles and props: the shooting
// range's steel plates, paper targets and dummies implement it. Told the damage the weapon
// deals, where the shot struck and the way it flew.
#include "platform/core/Math.h"

namespace rl {

class ShotTarget {
 public:
  virtual ~ShotTarget() = default;
  virtual void onShot(float damage, const Vec3& point, const Vec3& direction) = 0;
};

}  // namespace rl
