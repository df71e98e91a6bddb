#pragma once
// Where the ads and the cross-promotion come from, read from data/config.json ("ads"):
//   remoteConfigUrl      the remote-configuration document (JSON with "Priority")
//   promotionSite        base address of the promotion site, ending in "/"
//   packageId            this game's own package id
//   storeDetailsAddress  the store's details-page address, ending in "?id="
//   account_name_is      the analytics events' prefix
//   analyticsEndpoint    where the analytics batches go (none: they wait in the outbox)
// Empty addresses fetch nothing. Addresses must be https (plain http only to this
// machine); a wrong value falls back to empty and says so in the log.
#include <filesystem>
#include <string>

namespace rl {

struct AdsSettings {
  std::string remoteConfigUrl;
  std::string promotionSite;
  std::string packageId = "com.ridgeline.sniper";
  std::string storeDetailsAddress = "https://play.google.com/store/apps/details?id=";
  std::string account_name_is = "Ridgeline";
  std::string analyticsEndpoint;

  // The details-page address of this game itself.
  std::string ownStoreLink() const { return storeDetailsAddress + packageId; }
};

AdsSettings loadAdsSettings(const std::filesystem::path& configFile);

}  // namespace rl
