#pragma once
// The launcher's rocket: an olive body with a warhead and fins, a motor flame and a smoke
// trail, its explosive charge (the kit's blast) and its flight to the struck point.
namespace rl {

class Runtime;

inline constexpr const char* kLauncherRocketPrefab = "launcher_rocket";

void registerLauncherRocketPrefab(Runtime& runtime);

}  // namespace rl
