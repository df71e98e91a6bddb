/*
 * Offers a reward for a video and pays it once the video is reported watched. When enabled and at
 * start, the offer asks the ad manager whether a video is ready and puts itself or its panel away
 * if not. A press requests the video and leaves this object with the manager; VideoAdCompleted
 * later picks the reward by the mode flags. These steps depend on Ads_Obj: without an AdManager on
 * it the offer is hidden and a press requests nothing.
 */
#include "hud/reward_video_interface.h"

#include "ads/AdManager.h"
#include "audio/Messages.h"
#include "combat/WeaponBehavior.h"
#include "common/PrefKeys.h"
#include "hud/InGameGUI.h"
#include "hud/Messages.h"
#include "level/EnemyWaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace rl {

AdManager* reward_video_interface::manager() const {
  return Ads_Obj ? Ads_Obj->getComponent<AdManager>() : nullptr;
}

void reward_video_interface::hide(const Ref<GameObject>& o) const {
  if (o) o->setActive(false);
}
void reward_video_interface::show(const Ref<GameObject>& o) const {
  if (o) o->setActive(true);
}

void reward_video_interface::OnEnable() {
  // The lookup must come before the check, which treats a missing manager as no video. An object
  // already set is kept.
  if (!Ads_Obj) Ads_Obj = runtime().findWithTag(AdManager::kTag);
  checkAvailability();
}

void reward_video_interface::Start() { checkAvailability(); }

// An offer with no video to give hides itself (the ammunition offer hides its panel).
void reward_video_interface::checkAvailability() {
  AdManager* ads = manager();
  const bool ready = ads && ads->IsRewardedVideiLoaded_Victory();
  if (ready) return;
  if (IsGetAmmoButton)
    hide(PanelToOffAfterAd_GetAmmo);
  else
    gameObject().setActive(false);
}

// The ammunition offer hides only its panel and holds the enemies; the other modes turn this whole
// object off, even when there is no manager to ask.
void reward_video_interface::double_coins_pressed() {
  AdManager* ads = manager();
  if (IsGetAmmoButton) {
    hide(PanelToOffAfterAd_GetAmmo);
    // Leaving here without a manager keeps the enemies from being stopped for a video that never
    // starts.
    if (!ads) return;
    ads->ShowRewardVideoAd_Victory();
    ads->DoubleCoinsButtonObj = &gameObject();
    // The mission waits while the video plays.
    if (WaveSystem) WaveSystem->StopAllEnemies();
    return;
  }
  if (is_any_panel_to_enable && gameObject().name() == "ComPaign") transform().setParent(nullptr);
  gameObject().setActive(false);
  if (!ads) return;
  if (is_double_coins)
    ads->ShowRewardVideoAd_Victory();
  else
    ads->ShowRewardVideoAd_NotEnoughCoins();
  ads->DoubleCoinsButtonObj = &gameObject();
}

void reward_video_interface::payCoins() {
  // A random amount from start up to but not including end; an empty range gives start.
  int c = how_much_coins_to_give;
  // The end is lowered by one because it is exclusive: the defaults 0 and 10 ask for a number from
  // 0 to 9.
  if (random_coins_or_not)
    c = random_range_end > random_range_start ? Random::range(random_range_start, random_range_end - 1)
                                              : random_range_start;
  lastCoins_ = c;
  show(panel_to_enable_for_reward);
  // The text shows the amount just paid, not the new balance.
  if (coins_text) coins_text->text = std::to_string(c);
  PreferenceStore& store = prefs();
  store.setInt(PrefKeys::total_coins.name,
               addClamped(store.getInt(PrefKeys::total_coins.name, PrefKeys::total_coins.first), c));
}

// The flags are tested in this order and the first one set wins, so a call pays one kind of
// reward.
void reward_video_interface::VideoAdCompleted() {
  PreferenceStore& store = prefs();
  if (is_double_coins) {
    if (InGameGUI* gui = runtime().findObjectOfType<InGameGUI>()) gui->reward_video_add_coins();
    gameObject().setActive(false);
  } else if (is_any_panel_to_enable) {
    payCoins();
  } else if (IsUnlockLevels) {
    const int now = store.getInt(PrefKeys::levels_unlocked.name, PrefKeys::levels_unlocked.first);
    store.setInt(PrefKeys::levels_unlocked.name, addClamped(now, 4));
    show(panel_to_enable_for_reward);
    hide(LevelSelection);
  } else if (IsUnlockCarsOrWeapons) {
    show(panel_to_enable_for_reward);
    // The weapon is not only unlocked but also written as the selected one.
    store.setInt(PrefKeys::weapons_unlocked(num), 1);
    store.setInt(PrefKeys::weapon_sel_1.name, num);
  } else if (IsGetAmmoButton) {
    // Done before the weapon is looked up, so the enemies are released even when there is nothing
    // to refill.
    MakeEnemiesAllowAttack();
    hide(PanelToOffAfterAd_GetAmmo);
    if (PlayerWeaponComponent) {
      const auto& inventory = PlayerWeaponComponent->inventory;
      const int index = PlayerWeaponComponent->getAmmoWeapon;
      // The index and its slot are both checked, and a bad one leaves the ammunition alone. A
      // refill replaces the count: 5 rounds left and a GiveThisAmmoOnWatchAd of 60 make 60, not
      // 65.
      if (index >= 0 && index < static_cast<int>(inventory.size()) && inventory[index].weapon)
        if (auto* weapon = inventory[index].weapon->getComponent<WeaponBehavior>())
          weapon->ammo = weapon->GiveThisAmmoOnWatchAd;
    }
  }
}

// Pays only in the two coin modes. For levels, weapons and ammunition it just logs, so those
// rewards depend on VideoAdCompleted being called directly.
void reward_video_interface::CompleteMethod(bool completed, const std::string& advertiser) {
  if (!completed) return;
  log::info("rewarded video from {} watched", advertiser);
  if (is_double_coins || is_any_panel_to_enable) VideoAdCompleted();
}

void reward_video_interface::panel_close_button() { hide(panel_to_enable_for_reward); }

void reward_video_interface::Weaponpanel_close_button() {
  hide(panel_to_enable_for_reward);
  show(ScriptWeaponSelection);
}

void reward_video_interface::OffPanelIfAdGetAmmoNotAvailable() { hide(PanelToOffAfterAd_GetAmmo); }

// Does nothing in the other modes, which never stopped the enemies.
void reward_video_interface::MakeEnemiesAllowAttack() {
  if (IsGetAmmoButton && WaveSystem) WaveSystem->MakeEneiesAllowAttack();
}

}  // namespace rl
