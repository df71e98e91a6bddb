#pragma once
// The first scene: the game's name, the one-time consent question, and the timed bar
// behind which the main menu loads.
namespace rl {

class Runtime;

inline constexpr const char* kStartupScene = "preloading";

void buildStartupScene(Runtime& runtime);
void registerStartupScene(Runtime& runtime);

}  // namespace rl
