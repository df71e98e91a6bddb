/*
 * Decides whether an address may be fetched, using libcurl's own URL parser so that the check and
 * the transfer read it alike. `isFetchableUrl` screens the raw bytes, parses, then tests host,
 * user name and scheme in turn; the first failure gives the reason through `refuse`.
 */
#include "platform/net/UrlPolicy.h"

#include <curl/curl.h>

#include <memory>

namespace rl::net {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct PartDeleter {
  void operator()(char* p) const { curl_free(p); }
};

// Gives an empty string when the part is absent or can't be read. libcurl allocates the text, so
// `owned` frees it after the copy.
std::string part(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || !raw) return {};
  std::unique_ptr<char, PartDeleter> owned(raw);
  return owned.get();
}

// Always returns false, so a caller can set the reason and leave in one statement.
bool refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

bool isLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

}  // namespace

bool isFetchableUrl(const std::string& url, std::string* why) {
  if (url.empty()) return refuse(why, "no address");
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7f) return refuse(why, "the address holds a space or a control or non-ASCII byte");
  }
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  // No flags are passed, so an address without a scheme, such as "example.com/a", fails here.
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    return refuse(why, "not a valid address");
  }
  const std::string scheme = part(parsed.get(), CURLUPART_SCHEME);
  const std::string host = part(parsed.get(), CURLUPART_HOST);
  if (host.empty()) return refuse(why, "the address names no host");
  if (!part(parsed.get(), CURLUPART_USER).empty()) return refuse(why, "the address carries a user name");
  if (scheme == "https") return true;
  if (scheme == "http" && isLoopbackHost(host)) return true;
  if (scheme == "http") return refuse(why, "plain http is allowed only to this machine");
  return refuse(why, "only https addresses are fetched");
}

}  // namespace rl::net
