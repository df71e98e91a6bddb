/*
 * Picks the folder the game reads its data from and the one it caches in. dataDirectory gathers
 * the candidates from SDL, the build constants and the environment, and findDataDirectory probes
 * them in order, reporting failure as text.
 */
#include "platform/core/Paths.h"

#include "BuildInfo.h"
#include "platform/core/Log.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <system_error>

namespace rl {

namespace fs = std::filesystem;

namespace {

bool holdsData(const fs::path& dir) {
  // With an error code, a path that can't be examined counts as holding no data instead of
  // throwing.
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(dir / "levels.json", ec);
}

// True when `inner` is `outer` or a folder below it.
bool within(const fs::path& inner, const fs::path& outer) {
  std::error_code ec;
  // Both paths are resolved first because the comparison below is purely textual: /b/bin against
  // /b gives "bin", while /c against /b gives "../c" and fails.
  fs::path a = fs::weakly_canonical(inner, ec);
  if (ec) return false;
  fs::path b = fs::weakly_canonical(outer, ec);
  if (ec || b.empty()) return false;
  fs::path rel = a.lexically_relative(b);
  return !rel.empty() && *rel.begin() != "..";
}

fs::path executableDir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path dir(base);
  // The path holds its own copy, so SDL's string can be released here.
  SDL_free(base);
  return dir;
}

}  // namespace

fs::path findDataDirectory(const DataSearch& search, std::string& problem) {
  // Cleared first because dataDirectory takes a non-empty text to mean failure.
  problem.clear();
  std::vector<fs::path> looked;
  if (!search.executableDir.empty() && !search.buildDir.empty() &&
      within(search.executableDir, search.buildDir)) {
    if (holdsData(search.sourceDataDir)) return search.sourceDataDir;
    looked.push_back(search.sourceDataDir);
  }
  fs::path installed;
  if (!search.executableDir.empty()) {
    // Folds the ".." by text alone: /usr/bin with ../share/ridgeline becomes /usr/share/ridgeline.
    installed = (search.executableDir / search.installedDir).lexically_normal();
    if (holdsData(installed)) return installed;
    looked.push_back(installed);
  }
  if (!search.environment.empty()) {
    if (holdsData(search.environment)) return search.environment;
    looked.push_back(search.environment);
  }
  problem = "no data folder found (a folder holding levels.json); looked in";
  for (const fs::path& dir : looked) problem += " '" + dir.string() + "'";
  if (looked.empty()) problem += " nothing (the executable's folder is unknown and RIDGELINE_DATA_DIR is not set)";
  if (!search.environment.empty()) return search.environment;
  return installed;
}

fs::path dataDirectory() {
  // Runs on the first call only; later changes to the environment have no effect.
  static const fs::path found = [] {
    DataSearch search;
    search.executableDir = executableDir();
    search.buildDir = build::kBinaryDir;
    search.sourceDataDir = fs::path(build::kSourceDir) / "data";
    search.installedDir = build::kInstalledDataDir;
    if (const char* env = std::getenv("RIDGELINE_DATA_DIR"); env && *env) search.environment = env;
    std::string problem;
    fs::path dir = findDataDirectory(search, problem);
    if (!problem.empty()) log::error("{}", problem);
    return dir;
  }();
  return found;
}

fs::path userCacheDirectory() {
  // Relative values are to be ignored, as the XDG base directory rules say.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "ridgeline";
  if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
    return fs::path(home) / ".cache" / "ridgeline";
  return {};
}

}  // namespace rl
