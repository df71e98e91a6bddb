/*
 * Answers whether missions run mixed operations by trying the command-line value, then the saved
 * preference, then the default from config.json. That default is read on first need and held in a
 * static optional until reset() empties it.
 */
#include "common/CampaignSettings.h"

#include "common/PrefKeys.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

namespace rl {

bool CampaignSettings::configuredMixedOperations(const std::filesystem::path& configFile) {
  const std::string file = configFile.string();
  std::string error;
  std::optional<std::string> text = readDataFile(configFile, error);
  if (!text) {
    log::warn("{}: {}; missions play the sniper post only", file, error);
    return false;
  }
  // With exceptions switched off, nlohmann hands back a discarded value for bad text, so the check
  // below takes the place of a try block.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    log::warn("{}: not a JSON object; missions play the sniper post only", file);
    return false;
  }
  auto section = json.find("campaign");
  if (section == json.end()) return false;
  if (!section->is_object()) {
    log::warn("{}: \"campaign\" must be an object; missions play the sniper post only", file);
    return false;
  }
  for (auto it = section->begin(); it != section->end(); ++it)
    if (it.key() != "mixedOperations") log::warn("{}: unknown setting campaign.{} ignored", file, it.key());
  auto value = section->find("mixedOperations");
  if (value == section->end()) return false;
  if (!value->is_boolean()) {
    log::warn("{}: campaign.mixedOperations must be true or false; using false", file);
    return false;
  }
  return value->get<bool>();
}

bool CampaignSettings::defaultMixedOperations() {
  // A false answer is held too, so a broken file is read and warned about once, not on each call.
  if (!shippedDefault_) shippedDefault_ = configuredMixedOperations(dataDirectory() / "config.json");
  return *shippedDefault_;
}

bool CampaignSettings::mixedOperations() {
  if (commandLineMixed) return *commandLineMixed;
  // The default is an argument, so it is worked out even when a preference is saved.
  return prefs().getInt(PrefKeys::MixedOperations.name, defaultMixedOperations() ? 1 : 0) != 0;
}

void CampaignSettings::reset() {
  commandLineMixed.reset();
  classicWaves = false;
  shippedDefault_.reset();
}

}  // namespace rl
