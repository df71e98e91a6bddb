#pragma once
// The level design of the mission scene as loaded from data/: the level tables of the
// wave system and the environment and spawn-set tables of the level starter.
#include "level/CombinedGamePlayLevels.h"
#include "level/Env.h"
#include "level/LEVELS.h"
#include "level/SpawningInfo.h"

#include <string>
#include <vector>

namespace rl {

// levels.json. Every list is indexed by level number; element 0 is not a campaign level.
struct LevelTables {
  std::vector<CombinedGamePlayLevels> CombinedNewGamePlayLevels;
  std::vector<LEVELS> MyLevels;
  std::vector<float> MinDistEnemiesFromPlayer;
  std::vector<float> MaxDistEnemiesFromPlayer;  // 0 = no upper bound
};

// environments.json. Environments[i] names the root object of environment i and
// EnvironmentsSPawningpoints[i] holds its points.
struct EnvironmentTables {
  std::vector<std::string> Environments;
  std::vector<Env> EnvironmentsSPawningpoints;
  std::vector<AssaultSpawningInfo> SpawningInfoAssault;
  std::vector<SniperSpawningInfo> SpawningInfoSniper;
  std::vector<GunnerSpawningInfo> SpawningInfoGunner;
};

}  // namespace rl
