#pragma once
// The ad manager on the persistent object tagged "ads_obj": screens ask it for an
// interstitial of a placement, for a banner, or for a rewarded video. It decides per
// placement between the network's ads and the game's in-house ones by a priority list and
// by the remote ad level, throttles the level-start interstitials with a counter kept in
// the save ("CounterForLevelStart", restarted every launch), and hands a rewarded video
// watched to the end to the offer waiting in DoubleCoinsButtonObj. Nothing is asked for
// while ads can't be reached (AdReachability).
#include "ads/AdCallbackList.h"
#include "ads/AdTypes.h"
#include "ads/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rl {

class Runtime;
class VadnetAds;

class AdManager : public Component {
 public:
  static constexpr const char* kTag = "ads_obj";
  static constexpr float kReloadAfterShowSeconds = 15.0f;

  // While true, the main-menu and in-game banner requests show no network banner.
  bool IsAdmobAvailable = true;
  std::vector<std::string> MainMenuInitPriority{"Vadnet", "Server"};
  std::vector<std::string> LevelLoadInitPriority{"Vadnet", "Server"};
  std::vector<std::string> LevelEndInitPriority{"Vadnet", "Server"};
  std::vector<std::string> PauseInitPriority{"Vadnet", "Server"};
  // The rewarded-video offer waiting for a video watched to the end.
  Ref<GameObject> DoubleCoinsButtonObj;

  // Shared: a network banner is on screen; the in-house components' handlers.
  static bool IsBannerOnScreen;
  static AdCallbackList On_Show_Custom_Interstitial;
  static AdCallbackList On_Show_Custom_Banner;
  static AdCallbackList On_Hide_Custom_Banner;
  // Whether the device reaches the ads (AdReachability keeps it; tests switch it): every
  // request and the in-house ads ask it first.
  static bool internetReachable;
  static void resetStatics();

  // Once the player's consent is known: the level-start count restarts, the network starts.
  void InitializeAds();
  void Initialize() { InitializeAds(); }
  bool initialized() const { return initialized_; }

  // `DateChecker` has no effect; screens pass it through their two show actions.
  void ShowInterstitial(INTERSTITIALTYPE type, bool DateChecker);
  void ShowBanner(int bannerType = 0);
  void HideBanner();
  void ShowBannerMainMenu(int bannerPosition = 0);
  void ShowBannerInGame(int bannerPosition = 0);

  bool IsRewardedVideiLoaded_Victory();
  bool IsRewardedVideiLoaded_NotEnoughCoins();
  void ShowRewardVideoAd_Victory();
  void ShowRewardVideoAd_NotEnoughCoins();
  void LoadVadnetAds();
  // Test actions: the level-end chain; a banner.
  void SHOW_Init();
  void SHOW_Banner_Test();

  // What became of each interstitial request, in order (the log and the tests read it).
  enum class Outcome { Nothing, Network, InHouse };
  struct InterstitialRequest {
    INTERSTITIALTYPE type;
    bool withDateChecker;
    Outcome outcome = Outcome::Nothing;
  };
  const std::vector<InterstitialRequest>& interstitialRequests() const { return requests_; }
  void clearRequests() { requests_.clear(); }
  int bannerHides() const { return bannerHides_; }

  // The "ads_obj" object with the manager, the network wrapper and the reachability check,
  // made (and kept across scene loads) when it doesn't exist yet.
  static AdManager& ensure(Runtime& runtime);

  RL_MESSAGES(AdManager, {msg::ads::LoadVadnetAds, &AdManager::LoadVadnetAds})

 private:
  static bool reachable() { return internetReachable; }
  VadnetAds* network() const;
  Outcome levelStart();
  Outcome runChain(const std::vector<std::string>& priority, bool skipsAdmob);
  Outcome show_custom_inst();
  void showRewarded();

  std::vector<InterstitialRequest> requests_;
  bool initialized_ = false;
  int bannerHides_ = 0;
};

}  // namespace rl
