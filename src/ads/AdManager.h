#pragma once
// The ad manager on the persistent object tagged "ads_obj": screens ask it for
// interstitials by placement. For now it takes the requests and keeps them in order;
// deciding between the network and the in-house ads, and showing them, come with the
// ad network itself.
#include "ads/AdCallbackList.h"
#include "ads/AdTypes.h"
#include "platform/core/Component.h"

#include <vector>

namespace rl {

class Runtime;

class AdManager : public Component {
 public:
  static constexpr const char* kTag = "ads_obj";

  struct InterstitialRequest {
    INTERSTITIALTYPE type;
    bool withDateChecker;
  };

  // Once the player's consent is known (the first scene calls it).
  void Initialize();
  bool initialized() const { return initialized_; }

  void ShowInterstitial(INTERSTITIALTYPE type, bool withDateChecker);
  // The loading screens put the banner away before they switch scenes: no network
  // banner is on screen after it.
  void HideBanner();
  // The in-house banner, after the network's is put away.
  void ShowBanner(int bannerType = 0);
  // The menus' and the mission's banner: the network's when there is one to show (never
  // while IsAdmobAvailable), else the in-house one.
  void ShowBannerMainMenu(int position = 0);
  void ShowBannerInGame(int position = 0);
  bool IsAdmobAvailable = true;

  // Shared by every copy: a network banner is on screen, and the handlers the in-house
  // banner and interstitial put up while they are enabled.
  static bool IsBannerOnScreen;
  static AdCallbackList On_Show_Custom_Interstitial;
  static AdCallbackList On_Show_Custom_Banner;
  static AdCallbackList On_Hide_Custom_Banner;
  static void resetStatics();

  // Whether the device reaches the internet: the in-house ads show only then. Set by
  // whatever watches the connection (tests switch it).
  static bool internetReachable;
  int bannerHides() const { return bannerHides_; }
  const std::vector<InterstitialRequest>& interstitialRequests() const { return requests_; }
  // A rewarded video is ready to show. None is until an ad network fills one.
  bool IsRewardedVideoLoaded() const { return rewardedLoaded_; }
  void setRewardedVideoLoaded(bool loaded) { rewardedLoaded_ = loaded; }

  // The "ads_obj" object, made (and kept across scene loads) when it doesn't exist yet.
  static AdManager& ensure(Runtime& runtime);

 private:
  std::vector<InterstitialRequest> requests_;
  bool rewardedLoaded_ = false;
  bool initialized_ = false;
  int bannerHides_ = 0;
};

}  // namespace rl
