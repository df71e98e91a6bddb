#include "UserCaches.h"

#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavWorld.h"
#include "platform/ui/UiSystem.h"

namespace rl::app {

void useUserCaches(Runtime& runtime) {
  std::filesystem::path folder = userCacheDirectory();
  if (folder.empty()) return;  // no home to keep anything in: every mesh and atlas is built afresh
  runtime.system<NavWorld>().setCacheFolder(folder / "navmesh");
  runtime.system<UiSystem>().setFontCacheFolder(folder / "fonts");
}

}  // namespace rl::app
