#pragma once
// Where the game's data files (tables, language files, sounds, fonts) are found.
#include <filesystem>

namespace rl {

// $RIDGELINE_DATA_DIR if set; else a "data" folder beside the executable or one level
// above it; else the source tree's data folder this build was made from.
std::filesystem::path dataDirectory();

}  // namespace rl
