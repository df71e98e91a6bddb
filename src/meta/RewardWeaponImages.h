#pragma once
// The weapon pictures of the reward panel: one per weapon number, one shown at a time.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;

class RewardWeaponImages : public Component {
 public:
  std::vector<Ref<GameObject>> WeaponsImage;  // index = weapon number

  void WeaponToOn(int num);

  RL_MESSAGES(RewardWeaponImages, {msg::meta::WeaponToOn, &RewardWeaponImages::WeaponToOn})
};

}  // namespace rl
