#pragma once
// The choices made from the level tables at the start of a mission, kept pure so the
// level starter and the wave system share one definition of each.
#include "level/CombinedGamePlayLevels.h"
#include "level/LevelTables.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace rl {

// The record index for a selected level number: the number itself while it is below
// the record count, else one of the four records before the last (the tables hold at
// least five; with fewer it stays inside the list).
int chooseLevelRecord(int levelNumber, std::size_t recordCount);

struct SniperCounts {
  int32_t TotalSniperEnemiesInThisWave = 0;  // the first wave's soldiers
  int32_t TotalSniperEnemies = 0;            // every wave's soldiers
};
SniperCounts countSniperEnemies(const CombinedGamePlayLevels& level);

struct ModuleTotals {
  int32_t TotalAssaulterEnemiesInThisLevel = 0;
  int32_t TotalGunnerEnemiesInThisLevel = 0;
  int32_t TotalGunnerHumveeInThisLevel = 0;
  int32_t TotalGunnerHelisInThisLevel = 0;
  int32_t TotalGunnerTanksInThisLevel = 0;
};
ModuleTotals moduleTotals(const CombinedGamePlayLevels& level);

// Whether a point at distance d passes a level's band (max 0: no upper bound).
bool insideDistanceBand(float distance, float minDistance, float maxDistance);

// One environment and one spawn set per module; a set is empty when its list is.
// The draws are independent of each other.
struct EnvironmentChoice {
  std::optional<std::size_t> environment;  // index into Environments and EnvironmentsSPawningpoints
  std::optional<std::size_t> assaultSet;
  std::optional<std::size_t> sniperSet;
  std::optional<std::size_t> gunnerSet;
};
// How many of each there are to draw from (the level starter's lists).
struct EnvironmentCounts {
  std::size_t environments = 0, assaultSets = 0, sniperSets = 0, gunnerSets = 0;
};
EnvironmentChoice chooseEnvironment(const EnvironmentCounts& counts);

}  // namespace rl
