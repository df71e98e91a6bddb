#pragma once
// The desktop's ad network: there is no video-ad network on a desktop, so the game serves
// its own promotions through the same seam a phone's ad SDK fills. Its interstitial is a
// full-screen picture of the maker's other games, its rewarded video a few seconds of them
// with a countdown (PromotionAdScreen). The pictures are the ones the promotion client
// downloaded, else the packaged ones under data/promo/, else a generated card of this game,
// never a blank screen. It has no banner of its own: a banner load fails and the ad manager
// falls back to the in-house banner.
#include "platform/services/AdNetwork.h"

#include <memory>
#include <string>
#include <vector>

namespace rl {

class PromotionAdScreen;
class Runtime;
class Texture;

class PromotionAdNetwork : public DesktopAdNetwork {
 public:
  std::string interstitialPlacement = "Interstitial_Android";
  std::string rewardedPlacement = "Rewarded_Android";
  float videoSeconds = 5.0f;

  void Load(const std::string& placement) override;
  void Show(const std::string& placement) override;

  // The screen showing now, if any.
  PromotionAdScreen* screen() const;

  // Puts this network in place of the machine's plain one (keeping the consent it was told);
  // a network a test put in place stays.
  static void installOnDesktop();

  struct Pictures {
    std::vector<std::shared_ptr<Texture>> pictures;
    std::vector<std::string> links;
    bool generated = false;
  };
  // What an ad shows now: downloaded pictures first, then the packaged ones, then the card.
  static Pictures picturesFor(Runtime& runtime);
  // A 16:9 card of this game: a dusk sky over a ridge line and a scope's reticle.
  static std::shared_ptr<Texture> generatedCard();

 private:
  bool ours(const std::string& placement) const {
    return placement == interstitialPlacement || placement == rewardedPlacement;
  }
  std::weak_ptr<int> screenAlive_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // a screen outliving the network reports nothing
  PromotionAdScreen* screen_ = nullptr;
};

}  // namespace rl
