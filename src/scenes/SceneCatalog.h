#pragma once
// Registers every scene and prefab of the game with a runtime.
namespace rl {

class Runtime;

void registerGameScenes(Runtime& runtime);

}  // namespace rl
