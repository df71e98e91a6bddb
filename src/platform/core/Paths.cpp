#include "platform/core/Paths.h"

#include "BuildInfo.h"

#include <cstdlib>
#include <system_error>

namespace rl {

namespace fs = std::filesystem;

std::filesystem::path dataDirectory() {
  if (const char* env = std::getenv("RIDGELINE_DATA_DIR"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_regular_file(dir / "data" / "levels.json", ec)) return dir / "data";
      if (dir == dir.root_path()) break;
    }
  }
  return fs::path(build::kSourceDir) / "data";
}

}  // namespace rl
