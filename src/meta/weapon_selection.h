#pragma once
// A weapon screen of the arsenal, one per module (assault, sniper, gunner): the module's
// three weapons as cards in slots 1..n (slot 0 holds a placeholder never shown), the card
// buttons with their highlight (child 1) and lock overlay (child 3), buying, equipping,
// the upgrade and skin pages, the test drive and the start of a level. Every opening
// re-reads the saved state; the card on show is the only state it keeps.
#include "common/WeaponTypes.h"
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rl {

class GameObject;
class guns;

class weapon_selection : public Component {
 public:
  static constexpr const char* kTestDriveScene = "assult_scene";
  static constexpr const char* kLevelScene = "1";
  // Off in the development overlay that loads the screen on its own.
  static inline bool is_weapon_selection = true;

  WeaponTypes MyWeaponType = WeaponTypes::Assault;
  int total_weapons = 6;
  int current_weapon = 1;
  std::vector<Ref<GameObject>> guns;  // slot 0: the placeholder
  std::vector<Ref<GameObject>> guns_activated_blip;
  Ref<GameObject> loading_panel, not_enough_coinobj, level_sel_panel, store_panel, weapon_button,
      WeaponPanel, MainMenuPanel;
  std::vector<Ref<GameObject>> upgrade_guns;   // one upgrade page per card index
  std::vector<Ref<GameObject>> WeaponButtons;  // slot 0: none
  Ref<GameObject> ads_obj;
  int level_no = 1;
  // The upgrade pages' container, shown before a page is picked.
  Ref<GameObject> upgrade_panel;

  void Awake() override;
  void OnEnable() override;

  void activate_weapon();
  void next_weapon_btn_click(int wep_no);
  void next_weapon();
  void prev_weapon_btn_click();
  void buy_weapon(std::string price_text);
  void BuyThisWeapon(Ref<GameObject> weapon);
  void set_game_data_values();
  void next_pressed();
  void Test_Weapon(int n);
  void back_pressed();
  void upgrade_weapon(int n);
  void back_of_upgrade();
  void SkinsPressed(int n);
  void BackOfSkinsPressed();
  void open_store();

  // The card on show and the weapon number it stands for (0 without one).
  rl::guns* shownCard() const;
  int shownWeaponNumber() const;
  // The weapon number of card slot `slot` of this screen's block.
  int weaponOfSlot(int slot) const;

  RL_MESSAGES(weapon_selection, {msg::meta::next_weapon_btn_click, &weapon_selection::next_weapon_btn_click},
              {msg::meta::next_weapon, &weapon_selection::next_weapon},
              {msg::meta::prev_weapon_btn_click, &weapon_selection::prev_weapon_btn_click},
              {msg::meta::buy_weapon, &weapon_selection::buy_weapon},
              {msg::meta::BuyThisWeapon, &weapon_selection::BuyThisWeapon},
              {msg::meta::set_game_data_values, &weapon_selection::set_game_data_values},
              {msg::meta::next_pressed, &weapon_selection::next_pressed},
              {msg::meta::Test_Weapon, &weapon_selection::Test_Weapon},
              {msg::meta::back_pressed, &weapon_selection::back_pressed},
              {msg::meta::upgrade_weapon, &weapon_selection::upgrade_weapon},
              {msg::meta::back_of_upgrade, &weapon_selection::back_of_upgrade},
              {msg::meta::SkinsPressed, &weapon_selection::SkinsPressed},
              {msg::meta::BackOfSkinsPressed, &weapon_selection::BackOfSkinsPressed},
              {msg::meta::open_store, &weapon_selection::open_store})

 private:
  void show(const Ref<GameObject>& o, bool on);
  void showCard(int slot, bool on);
  void grant(int weaponNumber);
  void startLoading(const char* scene);
  int lastSlot() const { return static_cast<int>(guns.size()) - 1; }
};

}  // namespace rl
