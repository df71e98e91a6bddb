#include "level/LevelChoice.h"

#include "platform/core/Random.h"

namespace rl {

int chooseLevelRecord(int levelNumber, std::size_t recordCount) {
  int n = static_cast<int>(recordCount);
  if (levelNumber < n) return levelNumber;
  // The last record is kept out of the replay of levels past the end. The loader
  // refuses fewer than five records; a shorter list still never yields a bad index.
  if (n < 5) return n < 2 ? 0 : Random::range(0, n - 2);
  return Random::range(n - 5, n - 2);
}

SniperCounts countSniperEnemies(const CombinedGamePlayLevels& level) {
  SniperCounts counts;
  if (!level.Snipers.empty()) counts.TotalSniperEnemiesInThisWave = level.Snipers.front().NumOfEnemies;
  for (const auto& wave : level.Snipers) counts.TotalSniperEnemies += wave.NumOfEnemies;
  return counts;
}

ModuleTotals moduleTotals(const CombinedGamePlayLevels& level) {
  const auto& a = level.Assaulters;
  const auto& g = level.MachineGunners;
  return {a.NumOfEnemies + a.NumOfPreSpawnEnemies, g.NumOfEnemies + g.NumOfPreSpawnEnemies,
          g.NumOfHumvees + g.NumOfPreSpawnHumvees, g.NumOfHelis + g.NumOfPreSpawnHelies,
          g.NumOfTanks + g.NumOfPreSpawnTanks};
}

bool insideDistanceBand(float distance, float minDistance, float maxDistance) {
  if (maxDistance != 0) return minDistance <= distance && distance <= maxDistance;
  return distance >= minDistance;
}

EnvironmentChoice chooseEnvironment(const EnvironmentCounts& counts) {
  EnvironmentChoice choice;
  choice.environment = Random::index(counts.environments);
  choice.assaultSet = Random::index(counts.assaultSets);
  choice.sniperSet = Random::index(counts.sniperSets);
  choice.gunnerSet = Random::index(counts.gunnerSets);
  return choice;
}

}  // namespace rl
