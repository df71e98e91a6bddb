#pragma once
// The rules that tie levels.json to environments.json: every level must be playable
// with every spawn set and environment the starter may draw, since the wave system
// itself has no fallback when a draw comes up short.
#include "level/LevelTables.h"

#include <string>
#include <vector>

namespace rl {

std::vector<std::string> checkTablesTogether(const LevelTables& levels, const EnvironmentTables& environments);

}  // namespace rl
