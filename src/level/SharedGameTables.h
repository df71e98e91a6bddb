#pragma once
// The game tables a mission is built from, read and checked once and kept while their
// files stay the same: a run of many missions parses levels.json (half a megabyte) once,
// and a changed file is read again.
#include "common/LoadResult.h"
#include "level/GameTables.h"

#include <filesystem>
#include <memory>

namespace rl {

// What loadGameTables(dataDir) gives, shared. The files are read on each call and
// compared with those of the kept tables; a file that can't be read is not kept, so its
// fault is reported again on the next call.
std::shared_ptr<const LoadResult<GameTables>> sharedGameTables(const std::filesystem::path& dataDir);

}  // namespace rl
