#pragma once
// Recast's build context. Errors go to the game log as they happen; warnings (Recast
// can emit dozens per map about detail triangulation) are counted and summed up once.
#include <Recast.h>

#include <string>

namespace rl {

class RecastLog final : public rcContext {
 public:
  RecastLog() : rcContext(true) { enableTimer(false); }

  int warningCount() const { return warnings_; }
  const std::string& firstWarning() const { return firstWarning_; }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override;

 private:
  int warnings_ = 0;
  std::string firstWarning_;
};

}  // namespace rl
