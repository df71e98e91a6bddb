#include "platform/services/ScriptedAdNetwork.h"

namespace rl {

std::optional<bool> ScriptedAdNetwork::personalisedAdsConsent() const {
  for (auto it = received.rbegin(); it != received.rend(); ++it)
    if (it->category == "gdpr") return it->Get("consent") == "true";
  return std::nullopt;
}

}  // namespace rl
