#pragma once
// Mixed operations: whether a campaign mission plays the modules its level record weighs
// (sniper, assault, gunner post), or only the sniper post, as the game ships. The
// player's choice is the saved "MixedOperations" (the settings screen); while the save
// has none, the "campaign" section of data/config.json gives it ("mixedOperations",
// false unless it says true). The command line (--modules) can decide it for one run.
#include <filesystem>
#include <optional>

namespace rl {

struct CampaignSettings {
  // What --modules said: true "records", false "sniper"; empty: the player's setting.
  static inline std::optional<bool> commandLineMixed;
  // --modules classic: the older wave flow for this run. The sniper post's first wave,
  // then foot waves around the player, then a gun station opens; walking into it starts
  // its machine-gun waves, and the fall of the last one wins.
  static inline bool classicWaves = false;

  // The default of data/config.json's campaign.mixedOperations. A missing or broken file
  // or section, or a value that is not true or false, is logged and gives false.
  static bool configuredMixedOperations(const std::filesystem::path& configFile);
  // The shipped configuration's default (read once).
  static bool defaultMixedOperations();
  // The setting in force for the next mission.
  static bool mixedOperations();
  // Forgets the shipped default read (tests).
  static void reset();

  static inline std::optional<bool> shippedDefault_;
};

}  // namespace rl
