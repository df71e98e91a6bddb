#pragma once
// A hit zone of the player (a collider on its own object, e.g. the leaning upper body):
// damage that lands here goes to the PlayerBody above it, scaled by `damageMultiplier`.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rl {

class PlayerBody;

class PlayerLeanCollider : public Component {
 public:
  float damageMultiplier = 1.0f;

  void ApplyDamage(float damage, const Vec3& sourcePosition);
  // The body this zone belongs to; null when none is above it.
  PlayerBody* body() const;
};

}  // namespace rl
