#include "ValidateCommand.h"

#include "App.h"
#include "level/DataValidator.h"
#include "platform/core/Paths.h"

#include <filesystem>
#include <ostream>

namespace rl::app {

int runValidateCommand(const std::string& dir, std::ostream& out, std::ostream& err) {
  std::filesystem::path path = dir.empty() ? dataDirectory() : std::filesystem::path(dir);
  if (!std::filesystem::is_directory(path)) {
    err << "no data directory at " << path.string() << '\n';
    return kFailed;
  }
  return validateDataDirectory(path, out) == 0 ? kOk : kFailed;
}

}  // namespace rl::app
