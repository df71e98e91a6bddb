#include "platform/services/ScriptedAdNetwork.h"

namespace rl {

std::optional<bool> ScriptedAdNetwork::personalisedAdsConsent() const {
  for (auto it = received.rbegin(); it != received.rend(); ++it)
    if (it->category == AdMetaData::kConsentCategory)
      return it->Get(AdMetaData::kConsentEntry) == "true";
  return std::nullopt;
}

}  // namespace rl
