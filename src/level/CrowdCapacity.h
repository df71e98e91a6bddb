#pragma once
// How many walking soldiers the navigation crowd must hold at once: the largest group any
// level record can have standing together (a classic wave with its snipers, a machine-gun
// wave, an assault module's soldiers, a sniper wave, a gunner module's), or a team
// battle's two sides on the busiest environment, with room for the few that overlap while
// a fallen one is replaced.
#include "level/LevelTables.h"

namespace rl {

int crowdCapacityFor(const LevelTables& levels, const EnvironmentTables& environments);

}  // namespace rl
