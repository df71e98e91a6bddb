/*
 * Checks how large a crowd is reserved for the level and environment tables. Small builder
 * functions make tables in which one group is the largest, and a single test compares the
 * resulting capacity. In these rows it is the largest group plus 16, and never under 128.
 */
#include "level/CrowdCapacity.h"

#include <gtest/gtest.h>

#include <string>

namespace rl::test {
namespace {

struct Tables {
  LevelTables levels;
  EnvironmentTables environments;
};

// The level under test comes second and its big wave sits between two small ones, so looking at
// just the first level or the first or last wave would miss it.
Tables classic(int foot, int snipers, int machineGunners) {
  Tables t;
  LEVELS level;
  level.NumOfWaves = {{3, 0}, {foot, snipers}, {2, 1}};
  level.MachinGunWaves = {{machineGunners, 0}};
  t.levels.MyLevels = {LEVELS{}, level};
  return t;
}

Tables combined(int assault, int preSpawn, int sniperWave, int gunners, int gunnersPreSpawn) {
  Tables t;
  CombinedGamePlayLevels level;
  level.Assaulters = {assault, preSpawn};
  level.Snipers = {{"Wave 1", 2}, {"Wave 2", sniperWave}};
  level.MachineGunners.NumOfEnemies = gunners;
  level.MachineGunners.NumOfPreSpawnEnemies = gunnersPreSpawn;
  t.levels.CombinedNewGamePlayLevels = {CombinedGamePlayLevels{}, level};
  return t;
}

// Only the number of points matters, so they keep their default positions.
Tables teamBattle(std::size_t players, std::size_t enemies, std::size_t snipers) {
  Tables t;
  Env env;
  env.SpawiningPointsPlayerTdm.resize(players);
  env.SpawningPointsEnemyTdm.resize(enemies);
  env.SpawningPointsSniperEnemyTdm.resize(snipers);
  t.environments.EnvironmentsSPawningpoints = {Env{}, env};
  return t;
}

TEST(CrowdCapacityTest, HoldsTheLargestGroupAnyLevelPutsOnItsFeet) {
  struct Case {
    const char* name;
    Tables tables;
    int capacity;
  };
  // For example, 150 on foot and 20 snipers give 170 + 16 = 186, while 20 and 4 give 40, which the
  // floor raises to 128.
  const Case cases[] = {
      {"no tables: the crowd keeps its old size", Tables{}, 128},
      {"small waves: the old size", classic(20, 4, 10), 128},
      {"a foot wave and its snipers stand together", classic(150, 20, 10), 186},
      {"a machine-gun wave", classic(10, 0, 200), 216},
      {"an assault module's soldiers and its pre-spawned ones", combined(100, 60, 5, 0, 0), 176},
      {"a sniper wave", combined(1, 0, 140, 0, 0), 156},
      {"a gunner module", combined(1, 0, 1, 120, 40), 176},
      {"a team battle's two sides on the busiest environment", teamBattle(60, 90, 20), 186},
      {"counts a fault let through stay harmless", classic(-5, -5, -5), 128},
  };
  for (const Case& c : cases) EXPECT_EQ(crowdCapacityFor(c.tables.levels, c.tables.environments), c.capacity) << c.name;
}

}  // namespace
}  // namespace rl::test
