#include "UserCaches.h"

#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavWorld.h"

namespace rl::app {

void useUserCaches(Runtime& runtime) {
  std::filesystem::path folder = userCacheDirectory();
  if (folder.empty()) return;  // no home to keep anything in: every mesh is built afresh
  runtime.system<NavWorld>().setCacheFolder(folder / "navmesh");
}

}  // namespace rl::app
