#pragma once
// A scene load in progress. Progress rises to 0.9 while the scene is prepared and stays
// there until activation is allowed; then the scene is built and the load is done.
#include <string>

namespace rl {

class SceneLoad {
 public:
  explicit SceneLoad(std::string scene) : scene_(std::move(scene)) {}
  const std::string& scene() const { return scene_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Runtime;
  std::string scene_;
  float progress_ = 0.0f;
  bool prepared_ = false;
  bool done_ = false;
};

}  // namespace rl
