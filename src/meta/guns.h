#pragma once
// A weapon card of a weapon screen: which weapon it shows, and its locked and owned faces.
// Shown, it writes the weapon's ownership key the first time (owned for the first weapon
// of each class) and turns the face that matches.
#include "common/WeaponTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class GameObject;

class guns : public Component {
 public:
  WeaponTypes MyWeaponType = WeaponTypes::Assault;
  int this_weapon_no = 1;
  Ref<GameObject> locked_obj, unlocked_obj;
  std::string weapon_string;

  void OnEnable() override;
  // Whether the saved state owns this card's weapon.
  bool owned() const;
  void showFaces();
};

}  // namespace rl
