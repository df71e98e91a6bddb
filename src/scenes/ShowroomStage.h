#pragma once
// A see-through element of a menu screen where the showroom draws its weapon: the card on
// show of a weapon screen, with its applied skin, or on a skin screen the skin of the tab
// being browsed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class SkinWeaponsHandler;
class WeaponShowroom;
class weapon_selection;

class ShowroomStage : public Component {
 public:
  Ref<WeaponShowroom> showroom;
  Ref<weapon_selection> screen;     // a weapon screen's stage
  Ref<SkinWeaponsHandler> skins;    // a skin screen's stage
  int weaponNumber = 0;             // a fixed weapon (upgrade pages)

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // The weapon and skin this stage asks for now.
  int wantedWeapon() const;
  int wantedSkin() const;
};

}  // namespace rl
