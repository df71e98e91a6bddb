#pragma once
// A camera position the brain can cut or blend the main camera to. It stands where its
// object is (placed by a dolly cart, say) or follows a target with an offset, and may aim
// at a look-at target; either move can be damped. Live is the enabled one with the
// highest priority; of equals, the one enabled last.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <cstdint>

namespace rl {

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<Transform> follow;
  Vec3 followOffset{0.0f};
  bool offsetInTargetSpace = false;  // the offset turns with the follow target
  float followDamping = 0.0f;        // seconds to close most of the gap; 0 sticks to the target
  Ref<Transform> lookAt;
  float lookAtDamping = 0.0f;
  float fieldOfView = 60.0f;
  float blendIn = -1.0f;  // seconds of blend when it goes live; negative: the brain's default

  bool isLive() const;
  // Order of enabling, for priority ties.
  uint64_t activationStamp() const { return activationStamp_; }

  // Moves the camera's object for this frame: once a frame however many brains ask;
  // `snap` skips the damping (when it goes live).
  void updateRig(float dt, bool snap);

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t activationStamp_ = 0;
  long long updatedFrame_ = -1;
};

}  // namespace rl
