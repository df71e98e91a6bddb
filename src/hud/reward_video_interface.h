#pragma once
// A button that offers a reward for watching a rewarded video: doubling the mission's
// coins, free coins, four more levels, a weapon, or a refill of the weapon that ran dry in
// a mission (the enemies hold still while the video plays). Exactly one mode is set. The
// press asks the ad manager for a video and registers the offer; the reward is paid only
// when the ad manager reports the video watched to the end (VideoAdCompleted).
#include "ads/RewardedVideoOffer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class AdManager;
class EnemyWaveSystem;
class Text;
class WeaponRack;

class reward_video_interface : public Component, public RewardedVideoOffer {
 public:
  bool is_double_coins = false;
  bool is_any_panel_to_enable = false;
  bool IsUnlockLevels = false;
  bool IsUnlockCarsOrWeapons = false;
  bool IsGetAmmoButton = false;

  bool random_coins_or_not = false;
  int how_much_coins_to_give = 10;
  int random_range_start = 0;  // inclusive
  int random_range_end = 10;   // exclusive
  Ref<GameObject> panel_to_enable_for_reward;
  Ref<Text> coins_text;
  int num = 0;  // the weapon of the weapon mode
  Ref<GameObject> PanelToOffAfterAd_GetAmmo;
  Ref<WeaponRack> PlayerWeaponComponent;
  Ref<EnemyWaveSystem> WaveSystem;
  Ref<GameObject> LevelSelection;
  Ref<GameObject> ScriptWeaponSelection;  // the weapon screen, shown again after the reward panel
  Ref<GameObject> Ads_Obj;

  void OnEnable() override;
  void Start() override;

  void double_coins_pressed();
  void VideoAdCompleted() override;
  void CompleteMethod(bool completed, const std::string& advertiser);
  void panel_close_button();
  void Weaponpanel_close_button();
  void OffPanelIfAdGetAmmoNotAvailable();
  void MakeEnemiesAllowAttack();

  // The coins the last free-coins reward paid.
  int lastCoinsGiven() const { return lastCoins_; }

 private:
  AdManager* manager() const;
  void checkAvailability();
  void payCoins();
  void hide(const Ref<GameObject>& o) const;
  void show(const Ref<GameObject>& o) const;
  int lastCoins_ = 0;
};

}  // namespace rl
