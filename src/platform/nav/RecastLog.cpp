#include "platform/nav/RecastLog.h"

#include "platform/core/Log.h"

#include <string_view>

namespace rl {

void RecastLog::doLog(const rcLogCategory category, const char* msg, const int len) {
  std::string_view text(msg, len > 0 ? static_cast<std::size_t>(len) : 0);
  switch (category) {
    case RC_LOG_ERROR: log::error("navmesh build: {}", text); break;
    case RC_LOG_WARNING:
      if (warnings_++ == 0) firstWarning_ = text;
      log::debug("navmesh build: {}", text);
      break;
    default: log::debug("navmesh build: {}", text); break;
  }
}

}  // namespace rl
