#pragma once
// `ridgeline validate [DIR]`: checks the data directory as the game would load it.
#include <filesystem>
#include <ostream>

namespace rl {

// Prints each fault on its own line, or "data OK: N levels, M environments";
// returns 0 when the data is clean and 1 otherwise.
int validateDataDirectory(const std::filesystem::path& dir, std::ostream& out);

}  // namespace rl
