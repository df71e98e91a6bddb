#pragma once
// The player's weapons as procedural models: assault rifles, the shotgun, three scoped
// sniper rifles, machine guns on a tripod, the flame thrower, the hand grenade and the
// rocket launcher, built from boxes and cylinders in gunmetal, wood and polymer.
//
// A model looks along +z with +y up. Hand-held weapons have their origin at the pistol
// grip, where the right hand holds them, so the first-person mount places that point
// lower right in front of the camera. A mounted gun's origin is the top of its pintle
// (kMountedGunPivotHeight above the ground): the tripod hangs below it in "Mount" and the
// gun, which traverses and elevates, is the child "Gun".
#include <string_view>

namespace rl {

class GameObject;
class Runtime;
class Transform;

// Named nodes under the model root (anywhere below it; see findWeaponNode).
inline constexpr const char* kMuzzleNode = "Muzzle";          // where shots and flashes start
inline constexpr const char* kShellEjectNode = "ShellEject";  // guns that throw out cases
inline constexpr const char* kScopeNode = "Scope";            // sniper rifles
inline constexpr const char* kGunPivotNode = "Gun";           // mounted guns: the part that turns
inline constexpr const char* kMountNode = "Mount";            // mounted guns: the tripod
inline constexpr const char* kMagazineNode = "Magazine";      // the magazine (or belt box) seated
inline constexpr const char* kDummyMagazineNode = "DummyMag"; // the fresh one a reload brings, hidden
inline constexpr const char* kRocketSpawnNode = "RocketSpawn";  // the launcher: where its rocket leaves

inline constexpr float kMountedGunPivotHeight = 1.05f;

// Builds weapon `weaponNumber` (1..12, the numbers of the weapon table) under `parent`
// and returns the model root. The model's objects take the parent's layer, so a weapon
// camera's culling mask sees them. An unknown number builds a plain rifle, with a
// warning, so whatever holds it still has a muzzle to fire from.
GameObject& buildWeaponModel(Runtime& runtime, int weaponNumber, Transform& parent);

// The first node called `name` at any depth below `root`, or null.
Transform* findWeaponNode(Transform& root, std::string_view name);

}  // namespace rl
