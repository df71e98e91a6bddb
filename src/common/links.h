#pragma once
// The addresses the game opens: this game's store page, the maker's lists of games, the
// privacy policy and the social page. They are deployment data, read from the "links"
// section of data/config.json the first time one is needed; a value that is not an
// https:// address is logged and left empty. Only these addresses are ever opened.
#include <filesystem>
#include <string>

namespace rl {

struct links {
  static inline std::string rate_us_link, more_games_link, more_games_link1, privacy_link, fb_link;

  // Reads the section (again); a missing file or section leaves every link empty.
  static void load(const std::filesystem::path& configFile);
  // Loads the shipped configuration unless a load has happened.
  static void ensureLoaded();
  static bool isConfigured(const std::string& address);
  // Opens `address` when it is one of the links above; anything else is refused and
  // logged. `what` names the link in the log.
  static bool open(const std::string& address, const char* what);
  // Opens a promoted game's store page: `storeDetailsAddress` (the game's configuration,
  // https, ending in "?id=") followed by a cleaned package id (letters, digits, dots and
  // underscores, starting and ending in a lowercase letter or digit). Any other address,
  // whatever a download put in it, is refused and logged.
  static bool openStorePage(const std::string& address, const std::string& storeDetailsAddress, const char* what);
  // Forgets the loaded links (tests).
  static void reset();

  // Whether a load has happened (read it through ensureLoaded).
  static inline bool loaded_ = false;
};

}  // namespace rl
