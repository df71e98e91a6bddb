#pragma once
// A simpler vehicle health: no riders and no kill report, only smoke, the wreck and the end.
#include "combat/VehicleHitTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/Messages.h"

#include <string>

namespace rl {

class GameObject;

class hi_EnemyVehicleHealth : public Component, public VehicleHitTarget {
 public:
  std::string destroyedObj;
  float hitPoints = 100.0f;
  Ref<GameObject> smoke_part;

  void ApplyDamage(float damage) override;
  bool destroyed() const { return destroyed_; }

  RL_MESSAGES(hi_EnemyVehicleHealth,
              {msg::fpskit::ApplyDamage, &hi_EnemyVehicleHealth::ApplyDamage})

 private:
  bool destroyed_ = false;
};

}  // namespace rl
