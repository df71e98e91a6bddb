#pragma once
// One level of the module-based flow: how the three modules are weighted and what
// enemies each brings. The weights are only ever compared with one another.
#include <cstdint>
#include <string>
#include <vector>

namespace rl {

struct AssaultWaveInfo {
  int32_t NumOfEnemies = 0;          // spawn one by one, each replacing a fallen one
  int32_t NumOfPreSpawnEnemies = 0;  // placed at once when the module starts
};

struct SniperWaveInfo {
  std::string Name;
  int32_t NumOfEnemies = 0;  // all placed when the wave starts
};

struct MachineGunWaveInfo {
  int32_t NumOfEnemies = 0;
  int32_t NumOfHumvees = 0;
  int32_t NumOfTanks = 0;
  int32_t NumOfHelis = 0;
  int32_t NumOfPreSpawnEnemies = 0;
  int32_t NumOfPreSpawnHumvees = 0;
  int32_t NumOfPreSpawnHelies = 0;
  int32_t NumOfPreSpawnTanks = 0;
};

struct CombinedGamePlayLevels {
  std::string Name;
  float AssaultModuleChance = 0;
  float SniperModuleChance = 0;
  float MachineGunModuleChance = 0;
  AssaultWaveInfo Assaulters;
  std::vector<SniperWaveInfo> Snipers;  // played in this order
  MachineGunWaveInfo MachineGunners;
};

}  // namespace rl
