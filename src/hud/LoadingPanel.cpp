/*
 * Checks a requested scene against the build before loading it; a replay takes the same route
 * under the active scene's name.
 */
#include "hud/LoadingPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace rl {

void LoadingPanel::start_loading(std::string scene) {
  requested_ = scene;
  // An empty name is refused without asking hasScene.
  if (scene.empty() || !runtime().hasScene(scene)) {
    log::warn("loading: there is no scene \"{}\" in this build; staying in \"{}\"", scene,
              runtime().activeSceneName());
    gameObject().setActive(false);
    return;
  }
  runtime().loadScene(scene);
}

void LoadingPanel::start_loading_loaded() {
  start_loading(runtime().activeSceneName());
}

}  // namespace rl
