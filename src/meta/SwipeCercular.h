#pragma once
// A turntable for the menu's model: each drag event to the right turns it 1.5° right,
// each to the left 1.5° left, within a limited arc (checked on the y component of its
// rotation before each step, so it can end up to one step past the limit).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/PointerHandlers.h"

namespace rl {

class SwipeCercular : public Component, public IDragHandler {
 public:
  Ref<Transform> Character;

  static constexpr float kStep = 1.5f;      // degrees a drag event
  static constexpr float kRightmost = 0.3f;  // rotation y up to which it still turns right
  static constexpr float kLeftmost = -0.228f;

  void onDrag(const PointerEvent& event) override;
};

}  // namespace rl
