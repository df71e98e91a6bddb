#pragma once
// Everything the mission scene's level design is built from, loaded and checked
// together from one data directory.
#include "common/LoadResult.h"
#include "level/LevelTables.h"
#include "level/MissionTerrain.h"

#include <filesystem>

namespace rl {

struct GameTables {
  MissionTerrain terrain;
  LevelTables levels;
  EnvironmentTables environments;
};

// mission_map.json, levels.json and environments.json from `dataDir`, with every rule
// checked; faults of all three files are reported together.
LoadResult<GameTables> loadGameTables(const std::filesystem::path& dataDir);

}  // namespace rl
