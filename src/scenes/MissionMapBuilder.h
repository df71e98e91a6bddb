#pragma once
// The mission map as scene objects: the terrain (drawn and collidable from the same
// triangles), the buildings of the map description, and the sun, fog and sky of a
// battlefield a few hundred metres across.
#include "level/EnvironmentLooks.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace rl {

class Runtime;
struct GameTables;
class MissionTerrain;

struct MissionMapRoots {
  Ref<Transform> terrain;    // mesh renderer + static mesh collider, layer 0
  Ref<Transform> buildings;  // parent of one root per building, each with its collider "Walls"
  Ref<Transform> buildingLooks;  // the buildings as drawn in the map's own look
  Ref<Transform> sun;
};

// Grid spacing of the terrain mesh: fine enough that the mesh stays within a few
// centimetres of the height function on the map's gentle hills.
inline constexpr float kTerrainCellSize = 2.0f;
// Beyond this many metres (in a plain view; farther through a scope) the ground is drawn
// from cells twice the size.
inline constexpr float kTerrainCoarseBeyond = 150.0f;

// `look` lights the map until a variant's look takes over: the mission passes the map's
// own from data/environments.json; the plain look is the same light.
MissionMapRoots buildMissionMap(Runtime& runtime, const GameTables& tables, const EnvironmentLookSettings& look = {});
MissionMapRoots buildMissionMap(Runtime& runtime, const MissionTerrain& terrain,
                                const EnvironmentLookSettings& look = {});

// The sun "Sun" and the look's ambient, fog and gradient sky (the fallback scene uses them too).
Ref<Transform> lightMissionMap(Runtime& runtime, const EnvironmentLookSettings& look = {});

}  // namespace rl
