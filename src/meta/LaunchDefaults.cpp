/*
 * Loads the start-up settings, merges the build flag into them and writes the defaults; only then
 * does GameManager1 read the save, so it finds the values just written.
 */
#include "meta/LaunchDefaults.h"

#include "common/GameManager1.h"
#include "meta/FirstRunDefaults.h"
#include "meta/preloadingscene.h"
#include "meta/StartupSettings.h"

namespace rl {

void runLaunchDefaults(const std::filesystem::path& configFile) {
  StartupSettings settings = loadStartupSettings(configFile);
  settings.developmentBuild = settings.developmentBuild || preloadingscene::developmentBuild;
  writeFirstRunDefaults(settings.default_coins(), settings.can_show_direct_rate_us);
  GameManager1::readSavedSettings();
}

}  // namespace rl
