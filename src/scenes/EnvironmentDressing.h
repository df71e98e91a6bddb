#pragma once
// Scenery that makes each environment variant of the mission map a place of its own: a
// desert town at midday, a forest ridge under cloud, a harbour at dusk, a snowy mountain
// village, an industrial port at night under floodlights, a jungle camp by a river, each
// with its buildings in its own style (BuildingLooks). Every sniper post gets a level deck,
// sandbags and a camouflage net that leave its view of the field open, and every place
// its own sound (AmbienceBeds), playing while its root is on. Everything is
// built under the variant's root, so it shows only while the level starter has that root
// switched on, and the root carries the variant's EnvironmentLook.
#include <string>

namespace rl {

class MissionTerrain;
class Runtime;
class Transform;
struct EnvironmentLooks;

inline constexpr const char* kDesertEnvironment = "Environment_Desert";
inline constexpr const char* kForestEnvironment = "Environment_Forest";
inline constexpr const char* kHarbourEnvironment = "Environment_Harbour";
inline constexpr const char* kSnowEnvironment = "Environment_Snow";
inline constexpr const char* kNightPortEnvironment = "Environment_NightPort";
inline constexpr const char* kJungleEnvironment = "Environment_Jungle";

// Builds the variant's props under `environmentRoot` and puts its look (from `looks`, by
// the label) on the root. The props keep clear of the points under the root and under
// "Spawn Sets" (build those first) and of the sight lines from every post to its targets.
// A label it doesn't know gets a few rocks, with a warning, and the mission map's look.
// Returns the props placed.
int dressEnvironment(Runtime& runtime, const std::string& label, Transform& environmentRoot,
                     const MissionTerrain& terrain, const EnvironmentLooks& looks);

}  // namespace rl
