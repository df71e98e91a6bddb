#pragma once
// Which addresses the game may fetch: https anywhere, plain http only to this machine's
// loopback (the test servers). Everything else is refused before a connection is made.
#include <string>

namespace rl::net {

// True when `url` may be fetched; otherwise false with the reason in `why` (if given).
bool isFetchableUrl(const std::string& url, std::string* why = nullptr);

}  // namespace rl::net
