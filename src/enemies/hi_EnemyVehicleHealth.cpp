/*
 * Takes hits off hitPoints, switches the smoke on below 200, and at zero sets destroyed_ before
 * wrecking, so later hits are ignored.
 */
#include "enemies/hi_EnemyVehicleHealth.h"

#include "enemies/EnemyVehicleHealth.h"
#include "platform/core/GameObject.h"

namespace rl {

void hi_EnemyVehicleHealth::ApplyDamage(float damage) {
  if (destroyed_) return;
  hitPoints -= damage;
  if (hitPoints < 200.0f && smoke_part) smoke_part->setActive(true);
  if (hitPoints > 0.0f) return;
  destroyed_ = true;
  wreckVehicle(gameObject(), destroyedObj);
}

}  // namespace rl
