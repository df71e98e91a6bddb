#pragma once
// Keeps one layer's draw distance on this object's camera: layer 29 gets its own cull
// distance (`Val`), put back every frame in case anything else rewrote the table. A value
// of 0 or less means the layer is drawn out to the far clip.
#include "platform/core/Component.h"

namespace rl {

class Camera;

class CamFarHandler : public Component {
 public:
  static constexpr int kLayer = 29;
  float Val = -20.0f;

  void Start() override;
  void Update() override;

 private:
  Camera* camera();
  bool warned_ = false;
};

}  // namespace rl
