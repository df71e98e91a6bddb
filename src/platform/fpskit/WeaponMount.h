#pragma once
// The node the weapons hang from, under the camera. The aim control and the weapon put
// their offsets here (sway, bob, the climb lowering, the mount's own animation offsets)
// and the mount places itself from them once a frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rl {

class WeaponMount : public Component {
 public:
  Vec3 basePosition{0.0f};  // rest position under the camera
  Vec3 swayOffset{0.0f};    // from the aim control
  Vec3 bobOffset{0.0f};
  Vec3 kickOffset{0.0f};          // the weapon's push back on a shot, recovering
  float climbOffset = 0.0f;       // lowered this far while climbing
  float animationOffsetY = 0.0f;  // added to the weapon's yaw target
  float rollOffset = 0.0f;        // added to the weapon model's roll
  float kickRecovery = 12.0f;     // 1/s

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace rl
