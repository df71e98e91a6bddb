/*
 * Scales damage that lands on a hit zone and forwards it to the PlayerBody above, which handles
 * armour and death.
 */
#include "platform/fpskit/PlayerLeanCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fpskit/PlayerBody.h"

#include <cmath>

namespace rl {

PlayerBody* PlayerLeanCollider::body() const { return gameObject().getComponentInParent<PlayerBody>(); }

void PlayerLeanCollider::ApplyDamage(float damage, const Vec3& sourcePosition) {
  PlayerBody* target = body();
  if (!target) {
    log::warn("PlayerLeanCollider on '{}': no PlayerBody above it; damage {} dropped", name(), damage);
    return;
  }
  // A multiplier of 0 is kept and makes the zone harmless, since PlayerBody ignores amounts of
  // zero; negative or non-finite ones count as 1.
  float scale = std::isfinite(damageMultiplier) && damageMultiplier >= 0.0f ? damageMultiplier : 1.0f;
  target->ApplyDamage(damage * scale, sourcePosition);
}

}  // namespace rl
