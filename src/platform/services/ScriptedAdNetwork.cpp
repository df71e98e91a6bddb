/*
 * Plays the network's part in two halves: calls from the game are stored for the test to inspect,
 * and calls from the test become listener callbacks. Both share `listener`, set by Initialize and
 * cleared by Forget; while it is null, the reports do nothing.
 */
#include "platform/services/ScriptedAdNetwork.h"

#include <algorithm>

namespace rl {

std::optional<bool> ScriptedAdNetwork::personalisedAdsConsent() const {
  // Searched from the newest entry, so the last consent sent wins; with none sent the answer is
  // nullopt, not false.
  for (auto it = received.rbegin(); it != received.rend(); ++it)
    if (it->category == AdMetaData::kConsentCategory)
      return it->Get(AdMetaData::kConsentEntry) == "true";
  return std::nullopt;
}

void ScriptedAdNetwork::Initialize(const std::string& id, bool mode, AdNetworkListener* l) {
  gameId = id;
  testMode = mode;
  listener = l;
  initialized = true;
}

void ScriptedAdNetwork::ShowBanner(const std::string& placement) {
  banners.push_back(placement);
  bannerShown = true;
}

void ScriptedAdNetwork::Forget(AdNetworkListener* l) {
  // Forgetting a listener that has since been replaced leaves the current one connected.
  if (l == listener) listener = nullptr;
}

void ScriptedAdNetwork::completeInitialization() {
  if (listener) listener->OnInitializationComplete();
}

void ScriptedAdNetwork::fill(const std::string& placement) {
  if (listener) listener->OnAdLoaded(placement);
}

void ScriptedAdNetwork::failToLoad(const std::string& placement) {
  if (listener) listener->OnAdFailedToLoad(placement, "no fill");
}

void ScriptedAdNetwork::finishShow(const std::string& placement, ShowCompletionState state) {
  if (listener) listener->OnShowComplete(placement, state);
}

int ScriptedAdNetwork::loadsOf(const std::string& placement) const {
  return static_cast<int>(std::count(loads.begin(), loads.end(), placement));
}

}  // namespace rl
