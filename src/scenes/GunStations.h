#pragma once
// The classic flow's gun stations on the map: each station point gets a sandbagged gun,
// a beacon over it and a trigger that starts its machine-gun waves when the player walks
// in (GunnerHandler). The stations stay hidden until the wave system opens one.
#include "level/SpawnPointObjects.h"

#include <vector>

namespace rl {

class EnemyWaveSystem;
class Runtime;

void addGunStations(Runtime& runtime, const std::vector<EnvironmentObjects>& environments, EnemyWaveSystem& waves);

}  // namespace rl
