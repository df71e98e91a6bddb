#pragma once
// The ad manager on the persistent object tagged "ads_obj": screens ask it for
// interstitials by placement. For now it takes the requests and keeps them in order;
// deciding between the network and the in-house ads, and showing them, come with the
// ad network itself.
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
  // The loading screens put the banner away before they switch scenes.
  void HideBanner();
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
