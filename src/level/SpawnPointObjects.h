#pragma once
// The level data's points as scene objects, so the level starter and the wave system can
// hold Refs to them. Every vector runs parallel to its table list: element i is point i.
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <vector>

namespace rl {

using PointObjects = std::vector<Ref<Transform>>;

struct GunStationObjects {
  Ref<Transform> station;
  PointObjects enemyPoints;
};

// One environment variant: an inactive root named by its label with a child per list.
struct EnvironmentObjects {
  Ref<Transform> root;
  std::vector<GunStationObjects> gunners;
  PointObjects spawningPoints;
  PointObjects sniperSpawningPoints;
  PointObjects playerTdm;
  PointObjects enemyTdm;
  PointObjects sniperEnemyTdm;
  bool ifScniperAllowed = false;
};

struct AssaultSetObjects {
  Ref<Transform> root;
  PointObjects enemyPoints;
};

struct SniperSetObjects {
  Ref<Transform> root;
  Ref<Transform> player;
  PointObjects enemyPoints;
};

struct GunnerSetObjects {
  Ref<Transform> root;
  Ref<Transform> player;
  PointObjects enemyPoints;
  PointObjects humveePoints;
  PointObjects heliPoints;
  PointObjects tankPoints;
};

}  // namespace rl
