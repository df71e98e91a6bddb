#pragma once
// The level data's points as scene objects, so the level starter can hold Refs to them.
// Every vector here runs parallel to its table list: element i is the table's point i.
#include "level/SpawnPointObjects.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <string>
#include <vector>

namespace rl {

class Runtime;
struct Env;
struct EnvironmentTables;
struct PointData;

struct MissionPointObjects {
  std::vector<EnvironmentObjects> environments;  // parallel to Environments
  Ref<Transform> spawnSets;                      // parent of the three kinds of sets
  std::vector<AssaultSetObjects> assault;
  std::vector<SniperSetObjects> sniper;
  std::vector<GunnerSetObjects> gunner;
};

// A point object under `parent`, placed and turned as the table says.
Ref<Transform> buildPoint(Runtime& runtime, const std::string& name, const PointData& point, Transform& parent);

// The environment's root is left inactive: the level starter turns on the one it picks.
EnvironmentObjects buildEnvironmentPoints(Runtime& runtime, const std::string& label, const Env& env);

// Every environment variant and every spawn set of the tables.
MissionPointObjects buildMissionPoints(Runtime& runtime, const EnvironmentTables& tables);

}  // namespace rl
