/*
 * Orders one shot: shootAtPlayer() must succeed before the flash, and the bullet follows only with
 * spawnBullet set.
 */
#include "enemies/bl_Turret.h"

namespace rl {

void bl_Turret::fire() {
  if (!shootAtPlayer()) return;
  showMuzzleEffect();
  if (spawnBullet) showBullet();
}

}  // namespace rl
