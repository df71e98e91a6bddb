#pragma once
// One per screen that has a banner rule: whether the screen wants a banner and which,
// and, for the network kinds, a check every 39 frames that keeps the in-house banner up
// only while no network banner is on screen.
#include "ads/AdTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class custom_banner_timer;

enum class BANNEROPTION : int { NoBanner = 0, ShowBanner = 1, HideBanner = 2 };
// Where a network banner would sit; it has no effect.
enum class BANNERPOSITION : int { Default = 0, TopFull, TopRight, TopLeft, BottomFull, BottomRight, BottomLeft };

class BannerHandlerScript : public Component {
 public:
  static constexpr int kFramesBetweenChecks = 40;

  BANNEROPTION MyBannerOption = BANNEROPTION::ShowBanner;
  BANNERTYPE MyBannerTypeToShow = BANNERTYPE::DefaultBanner;
  BANNERPOSITION MyBannerPosition = BANNERPOSITION::Default;
  Ref<custom_banner_timer> banner_script;
  bool IsAdmob = false;
  bool CanDoCHeck = true;
  int count = kFramesBetweenChecks;
  Ref<GameObject> ads_obj;

  void Awake() override { switchOffUnlessWanted(); }
  void Start() override { switchOffUnlessWanted(); }
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  class AdManager* manager();
  void switchOffUnlessWanted();
  void switchBannerOff();
};

}  // namespace rl
