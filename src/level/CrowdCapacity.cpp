#include "level/CrowdCapacity.h"

#include <algorithm>

namespace rl {

namespace {
// Soldiers still in the crowd while their replacements walk in, and the odd agent that
// is not a wave's (an escort, a vehicle's crew).
constexpr int kHeadroom = 16;
// Under this the crowd is never made smaller than it always was.
constexpr int kSmallest = 128;
}  // namespace

int crowdCapacityFor(const LevelTables& levels, const EnvironmentTables& environments) {
  long long largest = 0;
  auto consider = [&largest](long long n) { largest = std::max(largest, n); };
  for (const LEVELS& level : levels.MyLevels) {
    for (const Waves& w : level.NumOfWaves)
      consider(static_cast<long long>(std::max(0, w.NumOfEnemiesInWave)) + std::max(0, w.NumOfSniperEnemies));
    for (const Waves& w : level.MachinGunWaves) consider(std::max(0, w.NumOfEnemiesInWave));
  }
  for (const CombinedGamePlayLevels& level : levels.CombinedNewGamePlayLevels) {
    consider(static_cast<long long>(std::max(0, level.Assaulters.NumOfEnemies)) +
             std::max(0, level.Assaulters.NumOfPreSpawnEnemies));
    for (const SniperWaveInfo& w : level.Snipers) consider(std::max(0, w.NumOfEnemies));
    consider(static_cast<long long>(std::max(0, level.MachineGunners.NumOfEnemies)) +
             std::max(0, level.MachineGunners.NumOfPreSpawnEnemies));
  }
  for (const Env& env : environments.EnvironmentsSPawningpoints)
    consider(static_cast<long long>(env.SpawiningPointsPlayerTdm.size() + env.SpawningPointsEnemyTdm.size() +
                                    env.SpawningPointsSniperEnemyTdm.size()));
  // The tables' counts are bounded by their checks; the clamp keeps a crowd allocatable anyway.
  return static_cast<int>(std::clamp<long long>(largest + kHeadroom, kSmallest, 4096));
}

}  // namespace rl
