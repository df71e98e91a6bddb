#pragma once
// What the map's buildings look like in each place: walls of plaster, brick, boards or
// corrugated sheet with windows, shutters and a door; pitched roofs of tiles, flat roofs
// behind a parapet, thatch; two storeys with a balcony, an awning over a shop door, snow
// on the village roofs, huts raised on stilts by the river, sheds of sheet metal in the
// port with lit windows at night. Every building of the map is drawn, merged into one
// mesh per surface (a handful of draw calls for the whole town); the colliders stay the
// map builder's boxes, which this never changes.
#include "level/MissionMap.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace rl {

class MissionTerrain;
class Runtime;
class Transform;

enum class BuildingStyle { Village, Adobe, Alpine, Harbour, Industrial, Stilts };

// The style of an environment label; Village for the map's own look and labels it
// doesn't know.
BuildingStyle buildingStyleFor(const std::string& environmentLabel);

// Builds the looks of every building of `terrain` in `style` under `parent` (an object
// "Building look <surface>" per surface). Returns how many meshes it made.
int buildBuildingLooks(Runtime& runtime, const MissionTerrain& terrain, BuildingStyle style, Transform& parent);
// The same for any list of footprints standing on `ground` (the menu's valley).
using GroundHeight = std::function<float(float x, float z)>;
int buildBuildingLooks(Runtime& runtime, const std::vector<MissionMap::Building>& buildings, const GroundHeight& ground,
                       BuildingStyle style, Transform& parent);

// A sniper post's platform: a deck level with the post's ground (flat underfoot however
// the hill falls away in front), its sides walled down to the lowest ground under it, in
// the place's materials. The deck stops nothing: the soldiers below must still reach the
// player over its edge. Returns the top of the deck at each post, in the order given.
struct PostSite {
  Vec3 position;  // where the player stands
  float yaw;      // the way he faces, degrees
};
inline constexpr float kPostDeckFront = 2.7f;  // from the post forward to the deck's edge
std::vector<float> buildPostPlatforms(Runtime& runtime, const MissionTerrain& terrain, BuildingStyle style,
                                      const std::vector<PostSite>& posts, Transform& parent);

// The name of the map's own building looks, shown while no place of its own is on.
inline constexpr const char* kPlainBuildingLooks = "Building Looks";

// Sits on a place's own building looks: while they show, the map's plain ones are off.
class ReplacesPlainBuildings : public Component {
 public:
  void OnEnable() override { showPlain(false); }
  void OnDisable() override { showPlain(true); }

 private:
  void showPlain(bool on);
  Ref<GameObject> plain_;
};

}  // namespace rl
