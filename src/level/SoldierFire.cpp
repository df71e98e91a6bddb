/*
 * Copies difficulty values onto a shooter, turning fractional counts into whole ones and keeping
 * each maximum at or above its minimum.
 */
#include "level/SoldierFire.h"

#include "platform/fpskit/NpcShooter.h"

#include <algorithm>
#include <cmath>

namespace rl {

void applySoldierFire(const SoldierFire& fire, NpcShooter& shooter) {
  shooter.reactionTime = fire.reactionTime;
  shooter.baseSpread = fire.baseSpread;
  shooter.spreadPerMetre = fire.spreadPerMetre;
  shooter.exposedSpreadFactor = fire.settledSpread;
  shooter.settleTime = fire.settleTime;
  shooter.damage = fire.damage;
  shooter.burstMin = std::max(1, static_cast<int>(std::lround(fire.burstMin)));
  // Compared after rounding: 3.6 and 3.2 give a minimum of 4 and a maximum raised from 3 to 4.
  shooter.burstMax = std::max(shooter.burstMin, static_cast<int>(std::lround(fire.burstMax)));
  shooter.burstPauseMin = fire.burstPauseMin;
  shooter.burstPauseMax = std::max(fire.burstPauseMin, fire.burstPauseMax);
}

int maxFiringOf(const SoldierFire& fire) { return std::max(1, static_cast<int>(std::lround(fire.maxFiring))); }

}  // namespace rl
