#pragma once
// Prefabs of the kit's pooled objects and props, built from primitives so a scene can
// register pool entries and place props without any art: a brass shell, an arrow, a
// grenade, a red barrel, a wooden crate and a mine. Meshes are small and shared.
#include "platform/core/Prefab.h"

namespace rl {

class Runtime;

namespace kitprefabs {

inline constexpr const char* kShell = "kit_shell";
inline constexpr const char* kArrow = "kit_arrow";
inline constexpr const char* kGrenade = "kit_grenade";
inline constexpr const char* kBarrel = "kit_barrel";
inline constexpr const char* kCrate = "kit_crate";
inline constexpr const char* kMine = "kit_mine";

// Layers the props are struck on: breakables on 1, the rest on 0; shells, arrows and
// grenades on 2, the layer the crosshair's ray passes through.
inline constexpr int kBreakableLayer = 1;
inline constexpr int kPropLayer = 0;
inline constexpr int kDebrisLayer = 2;

Prefab shell();
Prefab arrow();
Prefab grenade();
Prefab barrel();  // an ExplosiveProp, its centre at the object
Prefab crate();   // a BreakableProp, its centre at the object
Prefab mine();    // a LandMine lying on the ground at the object

// Registers all six with the runtime under the names above (again is harmless).
void registerAll(Runtime& runtime);

}  // namespace kitprefabs
}  // namespace rl
