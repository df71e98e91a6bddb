#include "scenes/SceneCatalog.h"

#include "platform/core/Runtime.h"
#include "scenes/KitTestScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RangeScene.h"
#include "scenes/MapPreviewScene.h"
#include "scenes/MissionScene.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/StartupScene.h"

namespace rl {

void registerGameScenes(Runtime& runtime) {
  // An empty stage: what the runtime shows when asked for no scene in particular.
  runtime.registerScene("empty", [](Runtime&) {});
  runtime.registerScene("showcase", buildShowcaseScene);
  registerKitTestScene(runtime);
  registerMapPreviewScene(runtime);
  registerMissionScene(runtime);
  registerStartupScene(runtime);
  registerMainMenuScene(runtime);
  registerRangeScene(runtime);
}

}  // namespace rl
