#pragma once
// The point lists of one environment variant of the mission map. Element i of the
// environment list always belongs to environment root i.
#include "level/PointData.h"

#include <string>
#include <vector>

namespace rl {

// A mounted-gun station of the classic wave flow; the scene builder makes it an object.
struct GunnerStationData {
  std::string Name;
  PointData Point;
  std::vector<PointData> MyEnemiesSpawningPoints;  // the station's machine-gun wave points
};

struct Env {
  std::vector<GunnerStationData> Gunners;
  std::vector<PointData> SpawiningPoints;  // classic enemy points; campaign respawn points
  std::vector<PointData> SniperSpawningPoints;
  std::vector<PointData> SpawiningPointsPlayerTdm;
  std::vector<PointData> SpawningPointsEnemyTdm;
  std::vector<PointData> SpawningPointsSniperEnemyTdm;
  bool ifScniperAllowed = false;
};

}  // namespace rl
