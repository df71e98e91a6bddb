/*
 * Passes requests to the current ad network and receives its callbacks as the listener.
 * InitializeVadnetAds comes first; once the network reports ready, the interstitial and the
 * rewarded video are requested, and load results land in one flag per placement. Those flags
 * answer readiness questions and decide what LoadVadnetAds asks for. A show that ends, watched
 * through or not, asks for its placement again, and a completed one may pay the offer waiting on
 * the ad manager of the same object.
 */
#include "ads/VadnetAds.h"

#include "ads/AdManager.h"
#include "ads/RewardedVideoOffer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rl {

void VadnetAds::InitializeVadnetAds() {
#ifdef NDEBUG
  TestingMode = false;
#else
  TestingMode = true;
#endif
  // Set before the call, so a callback made from inside Initialize already finds it true. It
  // records the request to start, not its success.
  started_ = true;
  AdNetwork::current().Initialize(GameId, TestingMode, this);
}

// Null for a placement that is none of the three; the load callbacks then change no flag.
bool* VadnetAds::flagOf(const std::string& placement) {
  if (placement == InterstitialString) return &InterstitialBool;
  if (placement == RewardVideoString) return &RewardVideoBool;
  if (placement == BannerString) return &BannerBool;
  return nullptr;
}

bool VadnetAds::IsPlacementReady(const std::string& id) {
  if (id == InterstitialString) return InterstitialBool;
  if (id == RewardVideoString) return RewardVideoBool;
  LoadThisAd(id);
  return false;
}

void VadnetAds::LoadVadnetAds() {
  if (!InterstitialBool) LoadThisAd(InterstitialString);
  if (!RewardVideoBool) LoadThisAd(RewardVideoString);
  if (!BannerBool) LoadThisAd(BannerString);
}

void VadnetAds::LoadThisAd(const std::string& id) { AdNetwork::current().Load(id); }

void VadnetAds::ShowThisAd(const std::string& id) { AdNetwork::current().Show(id); }

void VadnetAds::OnInitializationComplete() {
  log::info("ads: the ad network is ready");
  LoadThisAd(InterstitialString);
  LoadThisAd(RewardVideoString);
}

void VadnetAds::OnInitializationFailed(const std::string& error) {
  log::warn("ads: the ad network did not start: {}", error);
}

void VadnetAds::OnAdLoaded(const std::string& placement) {
  if (bool* flag = flagOf(placement)) *flag = true;
}

void VadnetAds::OnAdFailedToLoad(const std::string& placement, const std::string& error) {
  if (bool* flag = flagOf(placement)) *flag = false;
  log::info("ads: \"{}\" did not load: {}", placement, error);
}

void VadnetAds::OnShowStart(const std::string& placement) { log::info("ads: \"{}\" showing", placement); }

void VadnetAds::OnShowClick(const std::string& placement) { log::info("ads: \"{}\" clicked", placement); }

void VadnetAds::OnShowFailure(const std::string& placement, const std::string& error) {
  log::warn("ads: \"{}\" could not be shown: {}", placement, error);
}

void VadnetAds::OnShowComplete(const std::string& placement, ShowCompletionState state) {
  LoadThisAd(placement);
  if (state != ShowCompletionState::Completed) {
    log::info("ads: \"{}\" closed before its end; nothing is paid", placement);
    return;
  }
  AdManager* manager = gameObject().getComponent<AdManager>();
  // A completed show with no offer waiting ends quietly here.
  if (!manager || !manager->DoubleCoinsButtonObj) return;
  GameObject* offerObject = manager->DoubleCoinsButtonObj.get();
  // Cleared before paying, so one waiting offer is paid once at most, and an offer set during
  // VideoAdCompleted is not wiped out afterwards.
  manager->DoubleCoinsButtonObj = nullptr;
  if (RewardedVideoOffer* offer = offerObject->getComponent<RewardedVideoOffer>())
    offer->VideoAdCompleted();
  else
    log::error("ads: \"{}\" waited for a video but offers nothing", offerObject->name());
  LoadThisAd(placement);
}

void VadnetAds::OnDestroy() { AdNetwork::current().Forget(this); }

}  // namespace rl
