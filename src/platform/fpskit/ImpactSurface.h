#pragma once
// What a shot struck, for the effect and sound it makes. The tag of the struck object
// decides first ("Flesh", "Water", "Dirt"/"Terrain", "Metal", "Wood", "Concrete"), then the
// name of the material on it or the nearest object above it that is drawn ("ground",
// "steel", "crate"...), then the collider: a mesh collider is the terrain. Anything else
// counts as concrete, the walls and slabs most of the map is built from.
#include <string_view>

namespace rl {

class Collider;
class GameObject;

enum class SurfaceKind { Dirt, Concrete, Metal, Wood, Flesh, Water };
inline constexpr int kSurfaceKindCount = 6;

const char* surfaceName(SurfaceKind kind);
// The surface a material name reads as; false when no known word is in it.
bool surfaceFromMaterialName(std::string_view name, SurfaceKind& out);
SurfaceKind surfaceOf(const Collider* collider);
SurfaceKind surfaceOf(const GameObject& object);

}  // namespace rl
