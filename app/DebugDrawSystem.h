#pragma once
// Draws the physics colliders and the navigation mesh as lines over the scene, for
// looking into a level. Off unless asked for (--debug-draw); F4 toggles it in play.
#include "platform/core/EngineSystem.h"
#include "platform/core/Geometry.h"

#include <vector>

namespace rl {
class Runtime;
}

namespace rl::app {

class DebugDrawSystem : public EngineSystem {
 public:
  explicit DebugDrawSystem(Runtime& runtime) : runtime_(runtime) {}
  // Before the renderer (100) builds the frame.
  int order() const override { return 90; }
  void afterLateUpdate() override;

  void setEnabled(bool on);
  bool enabled() const { return enabled_; }
  // Lines handed to the renderer last frame.
  std::size_t lastLineCount() const { return lastLineCount_; }

 private:
  Runtime& runtime_;
  bool enabled_ = false;
  std::vector<DebugLine> lines_;
  std::size_t lastLineCount_ = 0;
};

}  // namespace rl::app
