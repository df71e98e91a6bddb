#pragma once
// Carries the air strike's entry and exit markers (its children) with the player's view:
// the aircraft comes in from the left of where he looks and leaves to the right, high over
// the ground in front of him, so he sees it cross.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Transform;

class AirStrikeRoute : public Component {
 public:
  Ref<Transform> view;  // the player's eye

  void LateUpdate() override;
};

}  // namespace rl
