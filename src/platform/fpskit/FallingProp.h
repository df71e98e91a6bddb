#pragma once
// Something hanging or standing that comes down once it has taken `fallThreshold` damage
// in all (a sign, a lamp, a loose plank): its body turns from kinematic to a falling one
// with a small push so a standing object topples. It keeps a kinematic body until then
// (one is added when it wakes without).
#include "platform/core/Component.h"
#include "platform/fpskit/KitDamage.h"
#include "platform/fpskit/Messages.h"

namespace rl {

class FallingProp : public Component, public KitDamageTarget {
 public:
  float fallThreshold = 20.0f;
  float mass = 15.0f;       // of the body it falls with
  float tipImpulse = 0.6f;  // sideways push as it lets go, metres per second

  void ApplyDamage(float damage);
  void onKitDamage(const KitDamage& hit) override;
  void fall();
  bool fallen() const { return fallen_; }
  float damageTaken() const { return damageTaken_; }

  void Awake() override;

  RL_MESSAGES(FallingProp, {msg::fpskit::ApplyDamage, &FallingProp::ApplyDamage})

 private:
  float damageTaken_ = 0.0f;
  bool fallen_ = false;
  Vec3 pushDirection_{0.0f};
};

}  // namespace rl
