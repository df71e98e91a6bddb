#pragma once
// Loading of levels.json. The load checks the rules this file must keep on its own;
// the rules that tie it to the environments are in TableCrossChecks.
#include "common/LoadResult.h"
#include "level/LevelTables.h"

#include <filesystem>

namespace rl {

// The level fallback draws from the four records before the last one.
inline constexpr std::size_t kMinLevelRecords = 5;

LoadResult<LevelTables> loadLevelTables(const std::filesystem::path& file);

}  // namespace rl
