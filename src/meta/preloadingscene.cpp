/*
 * Takes the player from the first screen to the main menu once the consent question is settled.
 * Awake picks the development or release settings, and Start writes them as defaults and begins a
 * held load of the menu. Meanwhile consentKnown starts the ads and shows the loading panel, at
 * once or after the dialog; now_start finally lets the menu in.
 */
#include "meta/preloadingscene.h"

#include "ads/AdManager.h"
#include "audio/Messages.h"
#include "common/GameManager1.h"
#include "common/PrefKeys.h"
#include "meta/FirstRunDefaults.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoad.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/AdNetwork.h"

namespace rl {

void preloadingscene::Awake() {
  if (developmentBuild) {
    can_ignour_country = true;
    default_coins = doNotIncreaseCoins ? 20 : 99999;
    if (!doNotAlterDateChecker) date_checker = runtime().find("date_checker");
  } else {
    can_ignour_country = false;
    default_coins = 10;
  }
}

void preloadingscene::Start() {
  // A saved refusal counts as answered too, so the dialog appears only while no answer is stored.
  const bool answered = prefs().has(PrefKeys::PlayerConsent);
  if (dialog) dialog->setActive(!answered);
  if (answered) consentKnown();
  ignore_country = can_ignour_country;
  // Defaults go in before the settings are read back, so a first run has values to read.
  writeFirstRunDefaults(default_coins, can_show_direct_rate_us);
  GameManager1::readSavedSettings();
  asyncOperation = runtime().loadSceneAsync(kMenuScene);
  if (asyncOperation)
    asyncOperation->allowSceneActivation = false;
  else
    log::error("start-up: the main menu can't be loaded; staying on the first screen");
}

void preloadingscene::consentKnown() {
  if (ads_obj)
    if (auto* ads = ads_obj->getComponent<AdManager>()) ads->Initialize();
  start_loading();
}

void preloadingscene::yes_consent(int answer) {
  AdMetaData gdpr(AdMetaData::kConsentCategory);
  gdpr.Set(AdMetaData::kConsentEntry, answer != 0 ? "true" : "false");
  // The answer must reach the ad network before consentKnown initializes the ads.
  AdNetwork::current().SetMetaData(gdpr);
  prefs().setInt(PrefKeys::PlayerConsent, answer != 0 ? 1 : 0);
  if (dialog) dialog->setActive(false);
  consentKnown();
  if (GameObject* camera = runtime().findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
}

void preloadingscene::now_start() {
  // Does nothing when the menu load couldn't be started.
  if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

void preloadingscene::start_loading() {
  if (loading_panel) loading_panel->setActive(true);
}

// The name is ignored: the menu load was already begun in Start, so only the panel is shown.
void preloadingscene::start_loading_named(const std::string&) { start_loading(); }

}  // namespace rl
