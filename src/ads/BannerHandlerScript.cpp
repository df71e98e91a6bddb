/*
 * Applies one screen's banner rule when the screen is enabled and takes the network banner down
 * when it is disabled. In between, Update counts frames and switches the in-house banner according
 * to AdManager::IsBannerOnScreen. Screens that want no banner also switch the in-house one off in
 * Awake and Start.
 */
#include "ads/BannerHandlerScript.h"

#include "ads/AdManager.h"
#include "ads/custom_banner_timer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace rl {

AdManager* BannerHandlerScript::manager() {
  if (!ads_obj) ads_obj = runtime().findWithTag(AdManager::kTag);
  return ads_obj ? ads_obj->getComponent<AdManager>() : nullptr;
}

void BannerHandlerScript::switchBannerOff() {
  if (custom_banner_timer* banner = banner_script.get()) banner->switchOff();
}

void BannerHandlerScript::switchOffUnlessWanted() {
  if (MyBannerOption == BANNEROPTION::NoBanner || MyBannerOption == BANNEROPTION::HideBanner) switchBannerOff();
}

void BannerHandlerScript::OnEnable() {
  AdManager* ads = manager();
  // The default banner is the in-house one, so it needs no periodic check.
  IsAdmob = CanDoCHeck = MyBannerTypeToShow != BANNERTYPE::DefaultBanner;
  if (ads) ads->HideBanner();
  if (MyBannerOption != BANNEROPTION::ShowBanner) {
    switchBannerOff();
    if (ads) ads->HideBanner();
    CanDoCHeck = false;
    return;
  }
  if (!ads) return;
  const int position = static_cast<int>(MyBannerPosition);
  switch (MyBannerTypeToShow) {
    case BANNERTYPE::MainMenuBanner:
      ads->ShowBannerMainMenu(position);
      break;
    case BANNERTYPE::InGameBanner:
      ads->ShowBannerInGame(position);
      break;
    default:
      ads->ShowBanner(static_cast<int>(MyBannerTypeToShow));
      break;
  }
}

void BannerHandlerScript::Update() {
  if (!IsAdmob || !CanDoCHeck) return;
  // The first check comes on the 40th update; the reset to 40 is lowered to 39 in the same frame,
  // so later ones are 39 apart.
  if (count <= 1 && banner_script) {
    if (AdManager::IsBannerOnScreen) {
      banner_script->close_btn_banner();
    } else {
      banner_script->on_btn_banner();
    }
    count = kFramesBetweenChecks;
  }
  --count;
}

void BannerHandlerScript::OnDisable() {
  if (AdManager* ads = manager()) ads->HideBanner();
}

}  // namespace rl
