#pragma once
// A turret's visible bullet: it flies along its own forward axis and goes back to its
// turret's pool (inactive) 3 s after each time it is sent off. It hits nothing; the
// turret's ray does the damage.
#include "platform/core/Component.h"

namespace rl {

class TurretBullet : public Component {
 public:
  static constexpr float kLifeSeconds = 3.0f;
  float speed = 5.0f;  // units per second

  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0.0f;
};

}  // namespace rl
