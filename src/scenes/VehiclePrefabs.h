#pragma once
// The gunner module's ground vehicles, built from primitives and drawn a little larger
// than life so they read from a post 100-300 m off: a humvee with a gunner at its roof
// gun, and a tank whose turret traverses and whose barrel recoils. Each drives toward
// the player's post, fires at him, takes the player's hits through its health and, when
// destroyed, leaves a burning, smoking wreck of its own shape.
namespace rl {

class Runtime;

inline constexpr const char* kHumveePrefab = "humvee";
inline constexpr const char* kTankPrefab = "tank";
inline constexpr const char* kHumveeWreckPrefab = "humvee_wreck";
inline constexpr const char* kTankWreckPrefab = "tank_wreck";

// Hit points: the player's rounds take 10 to 14 each.
inline constexpr float kHumveeHitPoints = 160.0f;
inline constexpr float kTankHitPoints = 320.0f;

void registerVehiclePrefabs(Runtime& runtime);

}  // namespace rl
