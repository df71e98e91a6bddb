#pragma once
// The ad network for tests: records every settings object it is handed.
#include "platform/services/AdNetwork.h"

#include <vector>

namespace rl {

class ScriptedAdNetwork : public AdNetwork {
 public:
  void SetMetaData(const AdMetaData& meta) override { received.push_back(meta); }
  std::optional<bool> personalisedAdsConsent() const override;

  std::vector<AdMetaData> received;
};

}  // namespace rl
