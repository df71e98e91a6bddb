#pragma once
// The ad network for tests: records what it is asked, and reports back only when the test
// says so (an ad that fills, fails, or a show that ends), as a real network reports later.
#include "platform/services/AdNetwork.h"

#include <vector>

namespace rl {

class ScriptedAdNetwork : public AdNetwork {
 public:
  void SetMetaData(const AdMetaData& meta) override { received.push_back(meta); }
  std::optional<bool> personalisedAdsConsent() const override;

  void Initialize(const std::string& id, bool testMode, AdNetworkListener* l) override;
  void Load(const std::string& placement) override { loads.push_back(placement); }
  void Show(const std::string& placement) override { shows.push_back(placement); }
  void SetBannerPosition(BannerPosition position) override { bannerPosition = position; }
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override { bannerShown = false; }
  void Forget(AdNetworkListener* l) override;

  // The test's side: what the network reports.
  void completeInitialization();
  void fill(const std::string& placement);
  void failToLoad(const std::string& placement);
  void finishShow(const std::string& placement, ShowCompletionState state);
  // How many times a placement was asked to load.
  int loadsOf(const std::string& placement) const;

  std::vector<AdMetaData> received;
  std::vector<std::string> loads, shows, banners;
  std::string gameId;
  bool testMode = false;
  bool initialized = false;
  bool bannerShown = false;
  BannerPosition bannerPosition = BannerPosition::TopCenter;
  AdNetworkListener* listener = nullptr;
};

}  // namespace rl
