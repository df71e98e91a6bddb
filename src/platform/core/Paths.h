#pragma once
// Where the game's data files (tables, language files, sounds, fonts) are found, and
// where it keeps what it caches.
#include <filesystem>
#include <string>
#include <vector>

namespace rl {

// The places a data folder may be, in the order they are tried.
struct DataSearch {
  std::filesystem::path executableDir;   // the running executable's folder
  std::filesystem::path buildDir;        // the build tree this executable was made in
  std::filesystem::path sourceDataDir;   // that build's source data folder
  std::filesystem::path installedDir;    // relative to executableDir, e.g. ../share/ridgeline
  std::string environment;               // $RIDGELINE_DATA_DIR, may be empty
};

// The first folder holding levels.json of: the source data folder when the executable sits
// in its build tree; executableDir/installedDir (an installed game); the environment's
// folder. When none does, `problem` says where it looked and the installed folder (or the
// environment's, if set) is returned, so the messages that follow name a sensible place.
std::filesystem::path findDataDirectory(const DataSearch& search, std::string& problem);

// findDataDirectory for this executable (SDL_GetBasePath), worked out once and logged
// if nothing was found.
std::filesystem::path dataDirectory();

// The game's folder among the user's caches, for what can be made again and is only kept
// to save time: $XDG_CACHE_HOME/ridgeline, else ~/.cache/ridgeline; empty when neither
// variable gives an absolute folder.
std::filesystem::path userCacheDirectory();

}  // namespace rl
