#pragma once
// What every launch does to the save before the first scene: the first-run defaults,
// with the start-up coins and the rating switch taken from the start-up settings.
#include <filesystem>

namespace rl {

void runLaunchDefaults(const std::filesystem::path& configFile);

}  // namespace rl
