#pragma once
// The mission's gifts: a crate of rounds and a flame-thrower crate beside every sniper post,
// the HUD's flame-thrower switch (FlameThrougher), and the crate panel (GiftPanelController)
// a pickup shows.
#include "level/SpawnPointObjects.h"

#include <vector>

namespace rl {

class GameObject;
class Runtime;
class Transform;
class WeaponRack;
enum class GiftType;

// A crate lying at `where` (feet on the ground), holding `type`; it opens into `panel` when
// given one.
GameObject& buildGiftCrate(Runtime& runtime, GiftType type, const Vec3& where, float yaw, Transform* parent = nullptr);

struct MissionGifts {
  GameObject* flameSwitch = nullptr;  // the FlameThrougher, its button below it
  GameObject* panel = nullptr;        // the crate panel
  std::vector<GameObject*> crates;
};

// `hud` is the fighting HUD the switch and the panel sit on.
MissionGifts buildMissionGifts(Runtime& runtime, Transform& hud, WeaponRack* rack,
                               const std::vector<SniperSetObjects>& sniperSets);

}  // namespace rl
