#pragma once
// The start-up controller's switches, read from data/config.json ("startup"):
//   developmentBuild         a development build starts with many coins for testing
//   doNotIncreaseCoins       ...or with 20 instead of 99999
//   can_show_direct_rate_us  the first rating state: prompts on (1) or ask first (-1)
// A missing or broken file, or a wrong value, falls back to the release defaults
// and says so in the log.
#include <filesystem>

namespace rl {

struct StartupSettings {
  bool developmentBuild = false;
  bool doNotIncreaseCoins = false;
  bool can_show_direct_rate_us = false;

  static constexpr int kReleaseCoins = 10;
  static constexpr int kDevelopmentCoins = 99999;
  static constexpr int kDevelopmentFewCoins = 20;

  // The coins a fresh installation starts with.
  int default_coins() const;
};

StartupSettings loadStartupSettings(const std::filesystem::path& configFile);

}  // namespace rl
