#pragma once
// Recast's build context. Errors go to the game log as they happen; warnings (Recast
// can emit dozens per map about detail triangulation) are counted and summed up once.
// A context a worker thread builds with keeps its errors instead, for the main thread
// to pass on in the tiles' order (`passOn`).
#include <Recast.h>

#include <string>
#include <vector>

namespace rl {

class RecastLog final : public rcContext {
 public:
  enum class Errors { Log, Keep };
  explicit RecastLog(Errors errors = Errors::Log) : rcContext(true), keepErrors_(errors == Errors::Keep) {
    enableTimer(false);
  }

  int warningCount() const { return warnings_; }
  const std::string& firstWarning() const { return firstWarning_; }
  // Logs the kept errors and adds the warnings to `into`'s.
  void passOn(RecastLog& into);

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override;

 private:
  bool keepErrors_;
  int warnings_ = 0;
  std::string firstWarning_;
  std::vector<std::string> errors_;
};

}  // namespace rl
