/*
 * Loads the configured links once and decides which addresses may be handed to the opener. Opening
 * an ordinary link loads the configuration if needed and demands an exact match with one of the
 * stored links. Store pages of other games take a separate path: they are checked against a prefix
 * given by the caller and do not touch the stored links.
 */
#include "common/links.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/services/AddressOpener.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace rl {

namespace {

void readLink(const nlohmann::json& section, const char* key, std::string& out, const std::string& file) {
  // Cleared first, so each early return below leaves the link empty.
  out.clear();
  auto it = section.find(key);
  if (it == section.end()) return;
  if (!it->is_string()) {
    log::warn("{}: links.{} must be a text; the link is left out", file, key);
    return;
  }
  std::string value = it->get<std::string>();
  if (value.empty()) return;
  if (std::string problem = addressProblem(value); !problem.empty()) {
    log::warn("{}: links.{} is refused ({}); the link is left out", file, key, problem);
    return;
  }
  out = std::move(value);
}

bool endsCleanly(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Uppercase letters, dots and underscores may stand inside but not at either end: "ab.Cd1" passes,
// ".ab" and "abC" do not. Characters such as '&' or '/' fail, so nothing can be added after the
// id.
bool isCleanPackageId(const std::string& id) {
  if (id.empty() || id.size() > 200 || !endsCleanly(id.front()) || !endsCleanly(id.back())) return false;
  for (char c : id) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '.' && c != '_') return false;
  }
  return true;
}

}  // namespace

bool links::openStorePage(const std::string& address, const std::string& storeDetailsAddress, const char* what) {
  if (storeDetailsAddress.empty() || !addressProblem(storeDetailsAddress).empty()) {
    log::warn("no usable store address is configured; the {} page is not opened", what);
    return false;
  }
  // The address must be longer than the prefix and start with exactly that text; what remains is
  // the id. With a prefix ending in "?id=", an address ending in "?id=ab.c1" leaves "ab.c1" to
  // check.
  if (address.size() <= storeDetailsAddress.size() || address.compare(0, storeDetailsAddress.size(), storeDetailsAddress) != 0 ||
      !isCleanPackageId(address.substr(storeDetailsAddress.size()))) {
    log::warn("refusing to open '{}' as the {} page: it is not a store page of a package id", address.substr(0, 200),
              what);
    return false;
  }
  return openAddress(address);
}

void links::reset() {
  rate_us_link.clear();
  more_games_link.clear();
  more_games_link1.clear();
  privacy_link.clear();
  fb_link.clear();
  loaded_ = false;
}

void links::load(const std::filesystem::path& configFile) {
  reset();
  // Set before reading, so a missing or malformed file is not tried again at each lookup; reset()
  // or another load() is needed.
  loaded_ = true;
  const std::string file = configFile.string();
  std::string error;
  std::optional<std::string> text = readDataFile(configFile, error);
  if (!text) {
    log::warn("{}: {}; no links to open", file, error);
    return;
  }
  // With exceptions off, malformed text gives a discarded value, which is no object and so ends in
  // the warning below.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  auto section = json.is_object() ? json.find("links") : json.end();
  if (!json.is_object() || section == json.end() || !section->is_object()) {
    log::warn("{}: no \"links\" object; no links to open", file);
    return;
  }
  readLink(*section, "rate_us_link", rate_us_link, file);
  readLink(*section, "more_games_link", more_games_link, file);
  readLink(*section, "more_games_link1", more_games_link1, file);
  readLink(*section, "privacy_link", privacy_link, file);
  readLink(*section, "fb_link", fb_link, file);
}

void links::ensureLoaded() {
  if (!loaded_) load(dataDirectory() / "config.json");
}

bool links::isConfigured(const std::string& address) {
  ensureLoaded();
  // Unset links are empty strings, so an empty address would otherwise match one of them.
  if (address.empty()) return false;
  for (const std::string* link : {&rate_us_link, &more_games_link, &more_games_link1, &privacy_link, &fb_link})
    if (*link == address) return true;
  return false;
}

bool links::open(const std::string& address, const char* what) {
  if (address.empty()) {
    log::warn("no {} link is set; nothing to open", what);
    return false;
  }
  if (!isConfigured(address)) {
    // At most 200 characters of the address go into the log.
    log::warn("refusing to open '{}' as the {} link: it is not one of the game's links", address.substr(0, 200), what);
    return false;
  }
  return openAddress(address);
}

}  // namespace rl
