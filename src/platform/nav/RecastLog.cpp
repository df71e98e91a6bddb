/*
 * Routes Recast's messages by category, holding errors and a warning tally until `passOn` hands
 * them over and resets both.
 */
#include "platform/nav/RecastLog.h"

#include "platform/core/Log.h"

#include <string_view>

namespace rl {

void RecastLog::doLog(const rcLogCategory category, const char* msg, const int len) {
  std::string_view text(msg, len > 0 ? static_cast<std::size_t>(len) : 0);
  switch (category) {
    case RC_LOG_ERROR:
      if (keepErrors_) errors_.emplace_back(text);
      else log::error("navmesh build: {}", text);
      break;
    case RC_LOG_WARNING:
      if (warnings_++ == 0) firstWarning_ = text;
      log::debug("navmesh build: {}", text);
      break;
    default: log::debug("navmesh build: {}", text); break;
  }
}

void RecastLog::passOn(RecastLog& into) {
  for (const std::string& e : errors_) log::error("navmesh build: {}", e);
  errors_.clear();
  // Tested before the counts are added, so `into` keeps its own first warning: 2 here and 3 there
  // leave 5 and its text.
  if (warnings_ > 0 && into.warnings_ == 0) into.firstWarning_ = firstWarning_;
  into.warnings_ += warnings_;
  warnings_ = 0;
}

}  // namespace rl
