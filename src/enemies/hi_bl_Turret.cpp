/*
 * Fires one shot; spawnBullet decides whether its bullet is drawn.
 */
#include "enemies/hi_bl_Turret.h"

namespace rl {

void hi_bl_Turret::fire() {
  showMuzzleEffect();
  if (spawnBullet) showBullet();
  shootAtPlayer();
}

}  // namespace rl
