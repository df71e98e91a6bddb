/*
 * Runs the weapon screen for one weapon class: which card is up, what is owned, and which stats
 * and scene the game goes on with. Two numberings meet here: current_weapon is a slot on this
 * screen, counted from 1, while saves and game_data use weapon numbers that run on across blocks.
 * Opening takes the equipped weapon from game_data, shows its card and copies its stats; stepping
 * only changes the card. Buying goes through grant(), which saves the weapon, equips it and lays
 * the screen out again.
 */
#include "meta/weapon_selection.h"

#include "ads/AdManager.h"
#include "audio/Messages.h"
#include "common/PrefKeys.h"
#include "level/GameManager.h"
#include "meta/Messages.h"
#include "meta/ShopActions.h"
#include "meta/game_data.h"
#include "meta/guns.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

namespace {

// Null for an unset object or a child index it does not have, so buttons with fewer children are
// passed over.
GameObject* childOf(const Ref<GameObject>& o, int index) {
  if (!o) return nullptr;
  const auto& children = o->transform().children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<std::size_t>(index)]->gameObject();
}

void setChild(const Ref<GameObject>& o, int index, bool on) {
  if (GameObject* c = childOf(o, index)) c->setActive(on);
}

}  // namespace

void weapon_selection::Awake() { show(weapon_button, true); }

void weapon_selection::show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

void weapon_selection::showCard(int slot, bool on) {
  // Slot 0 is no card, so a call with it does nothing.
  if (slot >= 1 && slot <= lastSlot()) show(guns[static_cast<std::size_t>(slot)], on);
}

// With a block that starts at 4, slot 1 is weapon 4 and slot 2 is weapon 5.
int weapon_selection::weaponOfSlot(int slot) const { return slot + shop::blockStart(MyWeaponType) - 1; }

guns* weapon_selection::shownCard() const {
  if (current_weapon < 1 || current_weapon > lastSlot()) return nullptr;
  const Ref<GameObject>& card = guns[static_cast<std::size_t>(current_weapon)];
  // The rl:: is needed: inside this class plain guns means the list of cards, not the component
  // type.
  return card ? card->getComponent<rl::guns>() : nullptr;
}

// In the assault class the slot is the weapon number; the other classes take it from the card
// itself. 0 means there is no card to ask, and callers check for it.
int weapon_selection::shownWeaponNumber() const {
  if (MyWeaponType == WeaponTypes::Assault) return current_weapon;
  const rl::guns* card = shownCard();
  return card ? card->this_weapon_no : 0;
}

void weapon_selection::OnEnable() {
  ads_obj = runtime().findWithTag(AdManager::kTag);
  shop::refreshCoinDisplays(runtime());
  // Comes first because it sets current_weapon, from which set_game_data_values picks the stats to
  // copy.
  activate_weapon();
  set_game_data_values();
  // next_weapon and prev_weapon_btn_click wrap at this count, so it has to be set before the
  // player can step.
  total_weapons = lastSlot();
}

// Shows the equipped weapon's card and marks its button: child 1 of a button is the mark, child 3
// is on while the weapon is not unlocked.
void weapon_selection::activate_weapon() {
  const int a = game_data::instance().get_ist_weapon_no(MyWeaponType);
  for (const auto& b : WeaponButtons) setChild(b, 1, false);
  int offset = -1;
  if (a >= 1 && a <= 3)
    offset = 0;
  else if (a >= 4 && a <= 6)
    offset = 3;
  else if (a >= 7 && a <= 9)
    offset = 6;
  // The offset turns a button into a weapon number: with weapon 5 equipped it is 3, so button 2
  // reads the unlock of weapon 5. Outside 1 to 9 child 3 is left as it was.
  if (offset >= 0)
    for (int i = 1; i < static_cast<int>(WeaponButtons.size()); ++i)
      setChild(WeaponButtons[static_cast<std::size_t>(i)], 3,
               prefs().getInt(PrefKeys::weapons_unlocked(i + offset), 0) != 1);

  // Brings the weapon number back to a slot: 5 % 3 = 2, 6 gives 3 by the zero case, and 7, 8 and 9
  // give 1, 2 and 3 through % 6.
  int index = a;
  if (a >= 4 && a <= 6)
    index = a % 3 == 0 ? 3 : a % 3;
  else if (a >= 7 && a <= 9)
    index = a % 6 == 0 ? 6 : a % 6;
  if (index >= 0 && index < static_cast<int>(WeaponButtons.size()))
    setChild(WeaponButtons[static_cast<std::size_t>(index)], 1, true);

  // A stored number outside the block's cards falls back to card 1.
  if (index < 1 || index > lastSlot()) index = 1;
  for (int k = 1; k <= lastSlot(); ++k) showCard(k, k == index);
  current_weapon = index;
  // The slot is saved here, not the weapon number.
  prefs().setInt(PrefKeys::current_weapon, index);
}

void weapon_selection::next_weapon_btn_click(int wep_no) {
  // Choosing the card already up does nothing, not even the click.
  if (wep_no == current_weapon) return;
  showCard(current_weapon, false);
  for (const auto& card : guns) show(card, false);
  for (const auto& b : WeaponButtons) setChild(b, 1, false);
  const int offset = shop::blockStart(MyWeaponType) - 1;
  // Only an unlocked weapon gets its button marked; a locked one can still be looked at.
  if (prefs().getInt(PrefKeys::weapons_unlocked(wep_no + offset), 0) == 1 && wep_no >= 0 &&
      wep_no < static_cast<int>(WeaponButtons.size()))
    setChild(WeaponButtons[static_cast<std::size_t>(wep_no)], 1, true);
  // A number outside the cards falls back to 1: with three weapons, 4 shows card 1.
  current_weapon = wep_no > total_weapons || wep_no < 1 ? 1 : wep_no;
  showCard(current_weapon, true);
  shop::sound(runtime(), msg::audio::Click);
}

void weapon_selection::next_weapon() {
  showCard(current_weapon, false);
  // With three weapons the step from 3 goes to 1, never to slot 0.
  current_weapon = current_weapon + 1 > total_weapons ? 1 : current_weapon + 1;
  showCard(current_weapon, true);
  shop::sound(runtime(), msg::audio::Click);
}

void weapon_selection::prev_weapon_btn_click() {
  showCard(current_weapon, false);
  const int old = current_weapon;
  current_weapon = old - 1;
  // Going back from 1 would land on slot 0, so it wraps to the last card; the test for a negative
  // covers a start from 0.
  if (old == 1 || current_weapon < 0) current_weapon = total_weapons;
  showCard(current_weapon, true);
  shop::sound(runtime(), msg::audio::Click);
}

// Takes a weapon number, not a slot, and checks no price: callers settle that first.
void weapon_selection::grant(int weaponNumber) {
  prefs().setInt(PrefKeys::weapons_unlocked(weaponNumber), 1);
  switch (MyWeaponType) {
    case WeaponTypes::Sniper:
      prefs().setInt(PrefKeys::Second_current_weapon, weaponNumber);
      break;
    case WeaponTypes::Gunner:
      prefs().setInt(PrefKeys::Gunner_current_weapon, weaponNumber);
      break;
    case WeaponTypes::Assault:
      prefs().setInt(PrefKeys::current_weapon, weaponNumber);
      break;
  }
  // Must precede activate_weapon, which asks game_data for the equipped weapon to choose the card
  // it shows.
  game_data::instance().set_ist_weapon_no(weaponNumber, MyWeaponType);
  for (const auto& card : guns) show(card, false);
  activate_weapon();
}

// Checks the price, the coins and the card before changing anything, so a refusal leaves the save
// as it was. A price that can't be parsed ends the purchase silently.
void weapon_selection::buy_weapon(std::string price_text) {
  const int coins = shop::coins();
  const std::optional<int> price = shop::parsePrice(price_text);
  if (!price) return;
  if (coins < *price) {
    shop::notEnoughCoins(runtime(), not_enough_coinobj, gameObject());
    return;
  }
  const int weapon = shownWeaponNumber();
  if (weapon < 1) {
    log::warn("weapon screen: no card on show to buy");
    return;
  }
  grant(weapon);
  shop::sound(runtime(), msg::audio::PurchaseButton);
  shop::pay(runtime(), *price);
}

// Grants the card on show without touching the coins; the object passed in is not used.
void weapon_selection::BuyThisWeapon(Ref<GameObject>) {
  const int weapon = shownWeaponNumber();
  if (weapon >= 1) grant(weapon);
}

void weapon_selection::set_game_data_values() {
  std::string prefix = "weapon_";
  if (MyWeaponType == WeaponTypes::Sniper) prefix = "Secondary_weapon_";
  if (MyWeaponType == WeaponTypes::Gunner) prefix = "Gunner_weapon_";
  const int number = shownWeaponNumber();
  // With no card the equipped weapon stays as it is, but the stats below are still read for
  // current_weapon.
  if (number >= 1) game_data::instance().set_ist_weapon_no(number, MyWeaponType);
  // The sniper and gunner cards read their stats under keys nothing writes (they read 0).
  const std::string stem = prefix + std::to_string(current_weapon) + "_";
  game_data& data = game_data::instance();
  // A stat that was never saved reads 0. For card 2 of the assault class the keys begin with
  // "weapon_2_".
  data.ist_clip_size = prefs().getInt(stem + PrefKeys::kStatClipSize, 0);
  data.ist_damage = prefs().getInt(stem + PrefKeys::kStatDamage, 0);
  data.zoom = prefs().getInt(stem + PrefKeys::kStatStability, 0);
}

// The panel is made active before the message is sent to it. Without a panel the error is logged
// and no scene is asked for.
void weapon_selection::startLoading(const char* scene) {
  if (!loading_panel) {
    log::error("weapon screen: no loading screen; \"{}\" can't be opened", scene);
    return;
  }
  loading_panel->setActive(true);
  loading_panel->sendMessage(msg::meta::start_loading, std::string(scene), SendOptions::RequireReceiver);
}

void weapon_selection::next_pressed() {
  // The choice is saved only once the first-level tutorial key exists, whatever its value.
  if (prefs().has(PrefKeys::TutFirstLevel.name)) prefs().setInt(PrefKeys::MyWeapon.name, current_weapon);
  // Needed again here, because the player may have stepped to another card since the screen
  // opened.
  set_game_data_values();
  // The arsenal's PLAY goes on with the campaign: the next level to play.
  if (GameManager::ModeNum == 0)
    GameManager::level_no = prefs().getInt(PrefKeys::levels_unlocked.name, PrefKeys::levels_unlocked.first);
  gameObject().setActive(false);
  startLoading(kLevelScene);
  shop::sound(runtime(), msg::audio::Click);
}

void weapon_selection::Test_Weapon(int n) {
  // Saved before the scene is asked for, so the number is in place when that scene loads.
  prefs().setInt(PrefKeys::test_weapon_no, n);
  gameObject().setActive(false);
  startLoading(kTestDriveScene);
  shop::sound(runtime(), msg::audio::Play);
}

void weapon_selection::back_pressed() {
  show(MainMenuPanel, true);
  gameObject().setActive(false);
  shop::sound(runtime(), msg::audio::Click);
}

// Puts weapon_button away until back_of_upgrade shows it again. A page number outside the list
// opens the upgrade panel with no page.
void weapon_selection::upgrade_weapon(int n) {
  show(weapon_button, false);
  show(upgrade_panel, true);
  for (const auto& page : upgrade_guns) show(page, false);
  if (n >= 0 && n < static_cast<int>(upgrade_guns.size())) show(upgrade_guns[static_cast<std::size_t>(n)], true);
  shop::sound(runtime(), msg::audio::Click);
}

void weapon_selection::back_of_upgrade() {
  shop::sound(runtime(), msg::audio::Click);
  show(weapon_button, true);
}

// The number passed in is not used; WeaponPanel stays hidden until BackOfSkinsPressed.
void weapon_selection::SkinsPressed(int) {
  show(WeaponPanel, false);
  shop::sound(runtime(), msg::audio::Click);
}

void weapon_selection::BackOfSkinsPressed() {
  show(WeaponPanel, true);
  shop::sound(runtime(), msg::audio::Click);
}

// The store opens over this screen, which stays active, and no click is played.
void weapon_selection::open_store() { show(store_panel, true); }

}  // namespace rl
