#pragma once
// "map_preview": the mission map with every environment variant dressed and environment 0
// shown, its points marked, a few soldiers on sniper set 0's targets and the camera on that
// set's player post, to see the map as the sniper will. Without usable tables it shows a
// lit, empty stage and says why.
#include <filesystem>

namespace rl {

class Runtime;

inline constexpr const char* kMapPreviewScene = "map_preview";

void buildMapPreviewScene(Runtime& runtime, const std::filesystem::path& dataDir);
void registerMapPreviewScene(Runtime& runtime);

}  // namespace rl
