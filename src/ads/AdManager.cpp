/*
 * Turns each ad request into a network ad, an in-house ad or nothing. Interstitial requests pass
 * the reachability flag, then a rule for their placement, and usually a priority list walked by
 * runChain, which ends in the network wrapper on the same object or in the shared in-house
 * handlers. Showing a network interstitial or a rewarded video also schedules a delayed reload
 * through the message system. The reachability flag, banner flag and handler lists are static, so
 * they outlive a single manager until resetStatics is called.
 */
#include "ads/AdManager.h"

#include "ads/AdReachability.h"
#include "ads/AdsSettings.h"
#include "ads/Analytics.h"
#include "ads/PromotionAdNetwork.h"
#include "ads/VadnetAds.h"
#include "ads/read_date.h"
#include "common/MissionStatics.h"
#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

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

namespace {
const char* kCounter = PrefKeys::CounterForLevelStart;
}

VadnetAds* AdManager::network() const { return gameObject().getComponent<VadnetAds>(); }

void AdManager::InitializeAds() {
  // Stands before the guard on purpose of order: a repeated call still restarts the level-start
  // count, while the network is started once per manager.
  prefs().deleteKey(kCounter);
  if (initialized_) return;
  initialized_ = true;
  if (VadnetAds* vadnet = network()) vadnet->InitializeVadnetAds();
  log::info("ads: ad manager started");
}

void AdManager::ShowInterstitial(INTERSTITIALTYPE type, bool DateChecker) {
  // The outcome starts as Nothing, and a request refused by reachability or by the ad level is
  // still recorded and logged below with that value.
  InterstitialRequest request{type, DateChecker};
  // The ad counters and the analytics event of one request land in one write.
  PreferenceStore::WriteBatch batch(prefs());
  if (reachable()) {
    const int adLevel = read_date::MyAdSettingValue;
    switch (type) {
      case INTERSTITIALTYPE::LevelStartInterstitial:
        // Level starts apply their own rule to the ad level. Pause, settings and exit need at
        // least 2, level end has no threshold here, and the remaining types go straight to the
        // in-house ad unless the level is 0.
        request.outcome = levelStart();
        break;
      case INTERSTITIALTYPE::PauseInterstitial:
        if (adLevel >= 2) request.outcome = runChain(PauseInitPriority, false);
        break;
      case INTERSTITIALTYPE::LevelEndInterstitial:
        request.outcome = runChain(LevelEndInitPriority, true);
        break;
      case INTERSTITIALTYPE::SettingsInterstitial:
      case INTERSTITIALTYPE::ExitInterstitial:
        if (adLevel >= 2) request.outcome = runChain(MainMenuInitPriority, false);
        break;
      default:
        if (adLevel != 0) request.outcome = show_custom_inst();
        break;
    }
  }
  requests_.push_back(request);
  log::info("ads: interstitial {} requested: {}", static_cast<int>(type),
            request.outcome == Outcome::Network   ? "network ad"
            : request.outcome == Outcome::InHouse ? "in-house ad"
                                                  : "none");
}

// Level 1 never; with a remote ad level every start; otherwise every 4th counted start.
AdManager::Outcome AdManager::levelStart() {
  if (MissionStatics::level_no < 2) return Outcome::Nothing;
  PreferenceStore& store = prefs();
  if (read_date::MyAdSettingValue > 0) {
    // Dropping the counter makes counting begin afresh if the ad level later returns to 0.
    store.deleteKey(kCounter);
    return runChain(LevelLoadInitPriority, true);
  }
  Outcome outcome = Outcome::Nothing;
  if (!store.has(kCounter)) store.setInt(kCounter, 1);
  // Starting without a key, the stored value goes 1 to 2, 2 to 3 and 3 to 4 over three starts; the
  // fourth finds 4 and runs the chain.
  if (store.getInt(kCounter) > 3) {
    store.deleteKey(kCounter);
    outcome = runChain(LevelLoadInitPriority, true);
  }
  // After the fourth start the key is gone, so the default 0 gives 1 and the next cycle again
  // takes four starts. The count moves on whether or not the chain showed an ad.
  store.setInt(kCounter, store.getInt(kCounter, 0) + 1);
  return outcome;
}

// Walks the list in order and stops at the first entry that settles the request. With "Vadnet",
// "Server", a ready network ad wins; otherwise a load is requested for a later call and "Server"
// falls to the in-house ad.
AdManager::Outcome AdManager::runChain(const std::vector<std::string>& priority, bool skipsAdmob) {
  VadnetAds* vadnet = network();
  for (const std::string& entry : priority) {
    if (entry == "Vadnet") {
      if (vadnet && vadnet->IsPlacementReady(vadnet->InterstitialString)) {
        vadnet->InterstitialBool = false;
        vadnet->ShowThisAd(vadnet->InterstitialString);
        if (auto* counts = gameObject().getComponent<Ads_Count_Analytics>()) counts->Push_Ad_Data("vadnet");
        invoke(msg::ads::LoadVadnetAds, kReloadAfterShowSeconds);
        return Outcome::Network;
      }
      if (vadnet) vadnet->LoadThisAd(vadnet->InterstitialString);
      continue;
    }
    if (entry == "Admob" && skipsAdmob) continue;
    // Any entry other than "Vadnet" or a skipped "Admob" ends the walk here, even when the
    // in-house ad yields Nothing; entries after it are not tried.
    return show_custom_inst();
  }
  return Outcome::Nothing;
}

AdManager::Outcome AdManager::show_custom_inst() {
  // An empty handler list must report Nothing, since invoking it would show nothing yet count as
  // an in-house ad.
  if (read_date::MyAdSettingValue == 0 || On_Show_Custom_Interstitial.empty()) return Outcome::Nothing;
  On_Show_Custom_Interstitial.invoke();
  return Outcome::InHouse;
}

void AdManager::ShowBanner(int) {
  if (!reachable()) return;
  HideBanner();
  On_Show_Custom_Banner.invoke();
}

void AdManager::HideBanner() {
  // Counts every call, including the hides made by ShowBanner and ShowBannerInGame before they
  // show something.
  ++bannerHides_;
  IsBannerOnScreen = false;
  AdNetwork::current().HideBanner();
}

void AdManager::ShowBannerMainMenu(int) {
  if (!reachable() || IsAdmobAvailable) return;
  VadnetAds* vadnet = network();
  if (vadnet && vadnet->BannerBool) {
    IsBannerOnScreen = true;
    AdNetwork::current().SetBannerPosition(BannerPosition::BottomCenter);
    AdNetwork::current().ShowBanner(vadnet->BannerString);
    return;
  }
  // No network banner is ready: ask for one for a later request and let the in-house handlers fill
  // the place now.
  if (vadnet) vadnet->LoadThisAd(vadnet->BannerString);
  On_Show_Custom_Banner.invoke();
}

void AdManager::ShowBannerInGame(int position) {
  if (!reachable()) return;
  // The hide comes first and is unconditional once ads are reachable, so the old banner goes even
  // if the call below returns without showing one.
  HideBanner();
  ShowBannerMainMenu(position);
}

bool AdManager::IsRewardedVideiLoaded_Victory() {
  if (!reachable()) return false;
  VadnetAds* vadnet = network();
  return vadnet && vadnet->IsPlacementReady(vadnet->RewardVideoString);
}

bool AdManager::IsRewardedVideiLoaded_NotEnoughCoins() { return IsRewardedVideiLoaded_Victory(); }

void AdManager::showRewarded() {
  VadnetAds* vadnet = network();
  if (!reachable() || !vadnet || !vadnet->RewardVideoBool) {
    // No video will play, so the waiting offer is dropped rather than left for a later video to
    // pay out.
    DoubleCoinsButtonObj = nullptr;
    return;
  }
  vadnet->RewardVideoBool = false;
  vadnet->ShowThisAd(vadnet->RewardVideoString);
  if (auto* counts = gameObject().getComponent<Ads_Count_Analytics>()) counts->Push_Ad_Data("reward");
  invoke(msg::ads::LoadVadnetAds, kReloadAfterShowSeconds);
}

void AdManager::ShowRewardVideoAd_Victory() { showRewarded(); }
void AdManager::ShowRewardVideoAd_NotEnoughCoins() { showRewarded(); }

void AdManager::LoadVadnetAds() {
  if (VadnetAds* vadnet = network()) vadnet->LoadVadnetAds();
}

void AdManager::SHOW_Init() { runChain(LevelEndInitPriority, true); }
void AdManager::SHOW_Banner_Test() { ShowBanner(static_cast<int>(BANNERTYPE::SimpleBanner)); }

AdManager& AdManager::ensure(Runtime& runtime) {
  PromotionAdNetwork::installOnDesktop();
  if (GameObject* existing = runtime.findWithTag(kTag))
    if (AdManager* manager = existing->getComponent<AdManager>()) return *manager;
  GameObject& o = runtime.createObject("AdsObject");
  o.setTag(kTag);
  runtime.dontDestroyOnLoad(o);
  AdReachability& check = o.addComponent<AdReachability>();
  // The address is set right after the component is added, because its Start reads probeUrl to
  // choose between probing and the packaged promotions.
  check.probeUrl = loadAdsSettings(dataDirectory() / "config.json").promotionSite;
  o.addComponent<VadnetAds>();
  return o.addComponent<AdManager>();
}

}  // namespace rl
