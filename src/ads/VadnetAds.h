#pragma once
// The game's side of the video-ad network, on the ads object: it starts the network, keeps
// which placements are loaded, asks for what is missing, and pays the waiting rewarded
// offer (the ad manager's DoubleCoinsButtonObj) when a video was watched to the end. The
// network itself is whatever AdNetwork::current() is: the phone's SDK there, the game's
// own promotions on the desktop.
#include "platform/core/Component.h"
#include "platform/services/AdNetwork.h"

#include <string>

namespace rl {

class VadnetAds : public Component, public AdNetworkListener {
 public:
  bool TestingMode = false;
  std::string GameId;
  std::string BannerString = "Banner_Android";
  bool BannerBool = false;
  std::string InterstitialString = "Interstitial_Android";
  bool InterstitialBool = false;
  std::string RewardVideoString = "Rewarded_Android";
  bool RewardVideoBool = false;

  void InitializeVadnetAds();
  bool IsPlacementReady(const std::string& id);
  void LoadVadnetAds();
  void LoadThisAd(const std::string& id);
  void ShowThisAd(const std::string& id);

  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& error) override;
  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, const std::string& error) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowFailure(const std::string& placement, const std::string& error) override;
  void OnShowComplete(const std::string& placement, ShowCompletionState state) override;

  void OnDestroy() override;

  bool networkStarted() const { return started_; }

 private:
  bool* flagOf(const std::string& placement);
  bool started_ = false;
};

}  // namespace rl
