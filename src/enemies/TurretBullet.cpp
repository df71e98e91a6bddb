/*
 * Moves a pooled bullet and times its flight; each enabling resets the age, so a reused bullet
 * gets its full life.
 */
#include "enemies/TurretBullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace rl {

void TurretBullet::OnEnable() {
  age_ = 0.0f;
}

void TurretBullet::Update() {
  const float dt = runtime().time().deltaTime();
  transform().setPosition(transform().position() + transform().forward() * (speed * dt));
  age_ += dt;
  if (age_ >= kLifeSeconds) gameObject().setActive(false);
}

}  // namespace rl
