/*
 * Loads the start-up switches from a JSON file. The settings begin at their defaults, and an
 * unreadable file or a bad section logs a warning and returns them unchanged. Past those checks
 * the switches are read one by one, so a wrong value costs only its own switch.
 */
#include "meta/StartupSettings.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace rl {

int StartupSettings::default_coins() const {
  // Outside a development build doNotIncreaseCoins has no effect: the answer is 10 either way.
  if (!developmentBuild) return kReleaseCoins;
  return doNotIncreaseCoins ? kDevelopmentFewCoins : kDevelopmentCoins;
}

namespace {

// out comes in holding the default and keeps it when the key is absent, silently, or isn't a
// boolean, with a warning; the number 1 is not taken for true.
void readSwitch(const nlohmann::json& section, const char* key, bool& out, const std::string& file) {
  auto it = section.find(key);
  if (it == section.end()) return;
  if (it->is_boolean()) {
    out = it->get<bool>();
    return;
  }
  log::warn("{}: startup.{} must be true or false; using {}", file, key, out);
}

}  // namespace

StartupSettings loadStartupSettings(const std::filesystem::path& configFile) {
  StartupSettings settings;
  const std::string file = configFile.string();
  std::string error;
  std::optional<std::string> text = readDataFile(configFile, error);
  if (!text) {
    log::warn("{}: {}; start-up uses the release defaults", file, error);
    return settings;
  }
  // The false turns parse exceptions off: malformed text comes back as a discarded value, tested
  // next.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    log::warn("{}: not a JSON object; start-up uses the release defaults", file);
    return settings;
  }
  auto section = json.find("startup");
  if (section == json.end()) {
    log::warn("{}: no \"startup\" section; start-up uses the release defaults", file);
    return settings;
  }
  if (!section->is_object()) {
    log::warn("{}: \"startup\" must be an object; start-up uses the release defaults", file);
    return settings;
  }
  for (auto it = section->begin(); it != section->end(); ++it) {
    const std::string& key = it.key();
    // A new switch needs its name here as well as a read below, or it is reported as unknown.
    if (key != "developmentBuild" && key != "doNotIncreaseCoins" && key != "can_show_direct_rate_us")
      log::warn("{}: unknown setting startup.{} ignored", file, key);
  }
  readSwitch(*section, "developmentBuild", settings.developmentBuild, file);
  readSwitch(*section, "doNotIncreaseCoins", settings.doNotIncreaseCoins, file);
  readSwitch(*section, "can_show_direct_rate_us", settings.can_show_direct_rate_us, file);
  return settings;
}

}  // namespace rl
