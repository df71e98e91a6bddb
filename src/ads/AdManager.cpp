#include "ads/AdManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace rl {

void AdManager::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  log::info("ads: ad manager started");
}

bool AdManager::IsBannerOnScreen = false;
bool AdManager::internetReachable = true;
AdCallbackList AdManager::On_Show_Custom_Interstitial;
AdCallbackList AdManager::On_Show_Custom_Banner;
AdCallbackList AdManager::On_Hide_Custom_Banner;

void AdManager::resetStatics() {
  IsBannerOnScreen = false;
  internetReachable = true;
  On_Show_Custom_Interstitial.clear();
  On_Show_Custom_Banner.clear();
  On_Hide_Custom_Banner.clear();
}

void AdManager::HideBanner() {
  ++bannerHides_;
  IsBannerOnScreen = false;
}

void AdManager::ShowBanner(int) {
  if (!internetReachable) return;
  HideBanner();
  On_Show_Custom_Banner.invoke();
}

void AdManager::ShowBannerMainMenu(int) {
  if (!internetReachable || IsAdmobAvailable) return;
  On_Show_Custom_Banner.invoke();
}

void AdManager::ShowBannerInGame(int) {
  if (!internetReachable) return;
  HideBanner();
  if (IsAdmobAvailable) return;
  On_Show_Custom_Banner.invoke();
}

void AdManager::ShowInterstitial(INTERSTITIALTYPE type, bool withDateChecker) {
  requests_.push_back({type, withDateChecker});
  log::info("ads: interstitial {} requested{}", static_cast<int>(type),
            withDateChecker ? " (date checked)" : "");
}

AdManager& AdManager::ensure(Runtime& runtime) {
  if (GameObject* existing = runtime.findWithTag(kTag))
    if (AdManager* manager = existing->getComponent<AdManager>()) return *manager;
  GameObject& o = runtime.createObject("AdsObject");
  o.setTag(kTag);
  runtime.dontDestroyOnLoad(o);
  return o.addComponent<AdManager>();
}

}  // namespace rl
