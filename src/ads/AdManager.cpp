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

void AdManager::HideBanner() { ++bannerHides_; }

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
