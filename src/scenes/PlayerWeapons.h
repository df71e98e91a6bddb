#pragma once
// The player's weapons in the mission: every weapon of the weapon table as a model on
// the weapon mount under the camera, with its WeaponBehavior, sounds, muzzle flash and
// shell ejection; the weapon rack on the player, the aim control on the camera, and a
// weapon camera that draws the held weapon over the world (hidden under the scope).
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class AimControl;
class Camera;
class ImpactEffects;
class ObjectPool;
class Runtime;
class WeaponBehavior;
class WeaponMount;
class WeaponRack;
class GunMount;
struct PlayerRig;
struct WeaponTable;

// The layer of the held weapon: only the weapon camera draws it.
inline constexpr int kWeaponLayer = 8;

struct PlayerWeapons {
  WeaponRack* rack = nullptr;
  AimControl* aim = nullptr;
  WeaponMount* mount = nullptr;
  GunMount* gunMount = nullptr;  // the gun post's traversing mount
  Camera* weaponCamera = nullptr;
  ObjectPool* pool = nullptr;
  std::vector<WeaponBehavior*> weapons;  // by weapon number; 0 is the empty hands (none)
};

PlayerWeapons buildPlayerWeapons(Runtime& runtime, const PlayerRig& rig, const WeaponTable& table,
                                 ImpactEffects& effects);

}  // namespace rl
