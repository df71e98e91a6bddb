#pragma once
// Loading of environments.json: the environment variants with their point lists and
// the spawn sets of each module. Every point is put on (or checked against) the terrain.
#include "common/LoadResult.h"
#include "level/LevelTables.h"

#include <filesystem>

namespace rl {

class MissionTerrain;

LoadResult<EnvironmentTables> loadEnvironmentTables(const std::filesystem::path& file,
                                                    const MissionTerrain& terrain);

}  // namespace rl
