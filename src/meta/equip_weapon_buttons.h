#pragma once
// The equip button and the equipped marker of a weapon card: the marker on the card of the
// module's equipped weapon, the button on every other.
#include "common/WeaponTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;

class equip_weapon_buttons : public Component {
 public:
  WeaponTypes MyWeaponType = WeaponTypes::Assault;
  Ref<GameObject> equip_btn_obj, equiped_btn_obj, play_button;
  Ref<GameObject> gun;     // the card (its guns component names the weapon)
  Ref<GameObject> screen;  // the weapon screen that equips
  int my_weapon_no = -1;
  int weapon_no = 0;

  void Start() override { refresh(); }
  void OnEnable() override { refresh(); }
  // Equip pressed: the screen equips the card on show, then both faces redraw.
  void equipPressed();
  void refresh();
};

}  // namespace rl
