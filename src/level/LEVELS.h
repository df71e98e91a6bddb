#pragma once
// The classic wave flow's level table: foot waves, then machine-gun waves.
#include <cstdint>
#include <vector>

namespace rl {

struct Waves {
  int32_t NumOfEnemiesInWave = 0;
  int32_t NumOfSniperEnemies = 0;  // extra snipers of a foot wave; unused for machine-gun waves
};

struct LEVELS {
  std::vector<Waves> NumOfWaves;
  std::vector<Waves> MachinGunWaves;
};

}  // namespace rl
