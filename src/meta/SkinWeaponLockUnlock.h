#pragma once
// A skin card of a weapon's skin screen: locked with its price, owned with an apply
// button, or applied with its marker. Skin 1 of every weapon is owned from the start; a
// bought skin is applied at once.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class GameObject;

class SkinWeaponLockUnlock : public Component {
 public:
  int WeaponNum = 1;
  int SkinNum = 1;
  Ref<GameObject> LockedObj, UnLockedObj, ApplyButton, AppliedButton, NecPanel;

  void OnEnable() override;
  void ApplyClicked();
  void BuyClicked(std::string price_text);

  RL_MESSAGES(SkinWeaponLockUnlock, {msg::meta::ApplyClicked, &SkinWeaponLockUnlock::ApplyClicked},
              {msg::meta::BuyClicked, &SkinWeaponLockUnlock::BuyClicked})
};

}  // namespace rl
