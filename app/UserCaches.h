#pragma once
// Points a game run's engine at the user's cache folder (platform/core/Paths), where what
// is slow to make and the same every time is kept between runs: the built navigation
// meshes, one per level geometry, and the interface's font atlas.
namespace rl {
class Runtime;
}

namespace rl::app {

void useUserCaches(Runtime& runtime);

}  // namespace rl::app
