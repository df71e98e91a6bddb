/*
 * Reads the "ads" section over the built-in defaults, so a missing file, section or key leaves
 * usable settings. Texts are copied first, then addresses are checked and normalised, and problems
 * are logged instead of thrown.
 */
#include "ads/AdsSettings.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/net/UrlPolicy.h"

namespace rl {
namespace {

// An absent key is silent and a value of the wrong type only warns; in both cases `out` keeps the
// default it came in with.
void readText(const nlohmann::json& section, const char* key, std::string& out, const std::string& file) {
  auto it = section.find(key);
  if (it == section.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
    return;
  }
  log::warn("{}: ads.{} must be text; using \"{}\"", file, key, out);
}

void checkAddress(const char* key, std::string& address, const std::string& file) {
  std::string why;
  if (address.empty() || net::isFetchableUrl(address, &why)) return;
  log::warn("{}: ads.{} \"{}\" is not used: {}", file, key, address, why);
  address.clear();
}

}  // namespace

AdsSettings loadAdsSettings(const std::filesystem::path& configFile) {
  AdsSettings settings;
  const std::string file = configFile.string();
  std::string error;
  std::optional<std::string> text = readDataFile(configFile, error);
  if (!text) {
    log::warn("{}: {}; ads use their defaults", file, error);
    return settings;
  }
  // The false argument turns parse exceptions off; malformed text comes back as a discarded value,
  // tested next.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    log::warn("{}: not a JSON object; ads use their defaults", file);
    return settings;
  }
  auto section = json.find("ads");
  if (section == json.end()) return settings;
  if (!section->is_object()) {
    log::warn("{}: \"ads\" must be an object; ads use their defaults", file);
    return settings;
  }
  readText(*section, "remoteConfigUrl", settings.remoteConfigUrl, file);
  readText(*section, "promotionSite", settings.promotionSite, file);
  readText(*section, "packageId", settings.packageId, file);
  readText(*section, "storeDetailsAddress", settings.storeDetailsAddress, file);
  readText(*section, "account_name_is", settings.account_name_is, file);
  readText(*section, "analyticsEndpoint", settings.analyticsEndpoint, file);
  checkAddress("analyticsEndpoint", settings.analyticsEndpoint, file);
  checkAddress("remoteConfigUrl", settings.remoteConfigUrl, file);
  checkAddress("promotionSite", settings.promotionSite, file);
  // Runs after the check so that a rejected, emptied address stays empty instead of becoming "/",
  // which would look like a configured site.
  if (!settings.promotionSite.empty() && settings.promotionSite.back() != '/') settings.promotionSite += '/';
  std::string why;
  if (!net::isFetchableUrl(settings.storeDetailsAddress + "x", &why) ||
      settings.storeDetailsAddress.rfind("https://", 0) != 0) {
    log::warn("{}: ads.storeDetailsAddress \"{}\" is not an https address; using the default", file,
              settings.storeDetailsAddress);
    // Unlike the other addresses, this one falls back to its default, since ownStoreLink builds on
    // it.
    settings.storeDetailsAddress = AdsSettings{}.storeDetailsAddress;
  }
  return settings;
}

}  // namespace rl
