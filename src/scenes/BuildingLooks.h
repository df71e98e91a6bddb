#pragma once
// What the map's buildings look like in each place: walls of plaster, brick, boards or
// corrugated sheet with windows, shutters and a door; pitched roofs of tiles, flat roofs
// behind a parapet, thatch; two storeys with a balcony, an awning over a shop door, snow
// on the village roofs, huts raised on stilts by the river, sheds of sheet metal in the
// port with lit windows at night. Every building of the map is drawn, merged into one
// mesh per surface (a handful of draw calls for the whole town); the colliders stay the
// map builder's boxes, which this never changes.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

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
