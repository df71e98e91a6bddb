#pragma once
// The mission's rewarded-video offers: doubling the coins on the result card, and the
// refill offered when the weapon in hand has run dry (the enemies hold still while the
// video plays).
#include "platform/core/Ref.h"

namespace rl {

class EnemyWaveSystem;
class GameObject;
class Runtime;
class Transform;
class WeaponRack;
class reward_video_interface;

struct MissionOffers {
  Ref<reward_video_interface> doubleCoins;  // "DoubleCoinsButton" on the result's reward box
  Ref<GameObject> ammoPanel;                // "GetAmmoPanel"
  Ref<reward_video_interface> ammo;         // its watch button
};

MissionOffers buildMissionOffers(Runtime& rt, Transform& rewardBox, Transform& prompts);
void wireMissionOffers(const MissionOffers& offers, WeaponRack* rack, EnemyWaveSystem* waves);

}  // namespace rl
