#pragma once
// The live lens of the main camera, kept on the camera's object by the CameraBrain. The
// renderer's camera reads its field of view from here each frame.
#include "platform/core/Component.h"

namespace rl {

class CameraLens : public Component {
 public:
  static constexpr float kDefaultFieldOfView = 60.0f;
  // Vertical field of view, degrees.
  float fieldOfView = kDefaultFieldOfView;

  // Keeps the value inside what a perspective projection can use (1..179 degrees);
  // anything else falls back to the default with a message.
  void setFieldOfView(float degrees);
};

}  // namespace rl
