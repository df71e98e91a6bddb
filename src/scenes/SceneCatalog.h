#pragma once
// Registers every scene and prefab of the game with a runtime.
namespace rl {

class Runtime;

void registerGameScenes(Runtime& runtime);

// The scene a run starts in when none is named.
inline constexpr const char* kFirstScene = "preloading";

}  // namespace rl
