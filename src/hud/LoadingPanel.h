#pragma once
// The mission's loading screen: shown by whoever leaves the mission, it is sent the scene
// to go to ("start_loading") or told to play the mission again ("start_loading_loaded").
// A scene this build doesn't have is refused with a message and the screen goes away, so
// the player stays where he was instead of facing a loading screen that never ends.
#include "platform/core/Component.h"

#include <string>

namespace rl {

class LoadingPanel : public Component {
 public:
  void start_loading(std::string scene);
  void start_loading_loaded();

  // The scene last asked for (whether or not it could be loaded).
  const std::string& requested() const { return requested_; }

  RL_MESSAGES(LoadingPanel, {"start_loading", &LoadingPanel::start_loading},
              {"start_loading_loaded", &LoadingPanel::start_loading_loaded})

 private:
  std::string requested_;
};

}  // namespace rl
