#pragma once
// A level's row of the difficulty table put on a soldier: his gun's fire, and the share
// of the squad that may fire at once.
#include "level/DifficultyTable.h"

namespace rl {

class NpcShooter;

// Puts a level's fire on a soldier's gun (burst lengths rounded to whole shots).
void applySoldierFire(const SoldierFire& fire, NpcShooter& shooter);
// Soldiers firing at once, as the roster takes it (at least 1).
int maxFiringOf(const SoldierFire& fire);

}  // namespace rl
