#pragma once
// Lets a menu model follow another object's turn smoothly: every frame it covers a fixed
// share (`turnSpeed`) of what is left between its rotation and the target's.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace rl {

class DummyRotationScroller : public Component {
 public:
  Ref<Transform> target;
  float turnSpeed = 0.01f;

  void Update() override;
};

}  // namespace rl
