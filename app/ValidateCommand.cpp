#include "ValidateCommand.h"

#include "App.h"
#include "level/DataValidator.h"
#include "platform/core/Paths.h"
#include "scenes/BulletCameraRig.h"

#include <filesystem>
#include <ostream>
#include <sstream>

namespace rl::app {

int runValidateCommand(const std::string& dir, std::ostream& out, std::ostream& err) {
  std::filesystem::path path = dir.empty() ? dataDirectory() : std::filesystem::path(dir);
  if (!std::filesystem::is_directory(path)) {
    err << "no data directory at " << path.string() << '\n';
    return kFailed;
  }
  // The tables of the levels, environments, map and weapons, then the bullet camera's.
  std::ostringstream tables;
  int faults = validateDataDirectory(path, tables);
  auto camera = loadBulletCameraData(path / kBulletCameraFile);
  if (!camera.ok()) {
    std::string text = tables.str();
    if (faults == 0) text.clear();  // no "data OK" line over a broken camera file
    out << text;
    for (const auto& f : camera.faults) out << f << '\n';
    return kFailed;
  }
  out << tables.str();
  return faults == 0 ? kOk : kFailed;
}

}  // namespace rl::app
