#pragma once
// Alternative spawn sets of each module; one of each kind is drawn per mission.
#include "level/PointData.h"

#include <string>
#include <vector>

namespace rl {

struct AssaultSpawningInfo {
  std::string Name;
  std::vector<PointData> EnemiesSpawningPoints;  // the player's assault start is one of these
};

struct SniperSpawningInfo {
  std::string Name;
  PointData PlayerSpawningPoint;
  std::vector<PointData> EnemiesSpawningPoints;
};

struct GunnerSpawningInfo {
  std::string Name;
  PointData PlayerSpawningPoint;  // the mounted gun
  std::vector<PointData> EnemiesSpawningPoints;
  std::vector<PointData> HumveeSpawningPoints;
  std::vector<PointData> HeliSpawningPoints;
  std::vector<PointData> TankSpawningPoints;
};

}  // namespace rl
