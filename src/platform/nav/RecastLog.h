#pragma once
// Recast's build context, with its warnings and errors sent to the game log.
#include <Recast.h>

namespace rl {

class RecastLog final : public rcContext {
 public:
  RecastLog() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override;
};

}  // namespace rl
