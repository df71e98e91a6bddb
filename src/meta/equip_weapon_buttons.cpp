/*
 * Compares the module's saved weapon number with the card's and shows either the marker or the
 * button accordingly.
 */
#include "meta/equip_weapon_buttons.h"

#include "audio/Messages.h"
#include "meta/Messages.h"
#include "meta/ShopActions.h"
#include "meta/game_data.h"
#include "meta/guns.h"
#include "platform/core/GameObject.h"

namespace rl {

void equip_weapon_buttons::refresh() {
  my_weapon_no = game_data::instance().get_ist_weapon_no(MyWeaponType);
  // Without a card, weapon_no keeps the value it already had.
  if (gun)
    if (auto* card = gun->getComponent<guns>()) weapon_no = card->this_weapon_no;
  const bool equipped = my_weapon_no == weapon_no;
  if (equiped_btn_obj) equiped_btn_obj->setActive(equipped);
  if (equip_btn_obj) equip_btn_obj->setActive(!equipped);
  if (play_button) play_button->setActive(false);
}

void equip_weapon_buttons::equipPressed() {
  // Sent before refresh, which reads the saved selection again.
  if (screen) screen->sendMessage(msg::meta::set_game_data_values);
  refresh();
  shop::sound(runtime(), msg::audio::Click);
}

}  // namespace rl
