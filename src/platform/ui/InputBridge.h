#pragma once
// Feeds the interface from the input system: each frame's touches (the mouse arrives as a
// touch too) become presses, drags and releases of the event system, and a touch that
// lands on the interface is claimed so the on-screen look pad doesn't also take it.
#include "platform/core/EngineSystem.h"

namespace rl {

class Runtime;

class InputBridge : public EngineSystem {
 public:
  explicit InputBridge(Runtime& runtime) : runtime_(runtime) {}
  // After the input system has published the frame's touches (order 100).
  int order() const override { return 110; }
  void frameStart() override;

 private:
  Runtime& runtime_;
};

}  // namespace rl
