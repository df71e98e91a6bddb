#pragma once
// A vehicle as the player's weapons hit it: the same few points from any weapon. The
// vehicles' health components implement it.
namespace rl {

class VehicleHitTarget {
 public:
  virtual ~VehicleHitTarget() = default;
  virtual void ApplyDamage(float damage) = 0;
};

}  // namespace rl
