/*
 * Counts frame time once destroyAfter has set a finite delay above 0, then requests the
 * destruction of its object a single time when the delay has passed.
 */
#include "platform/fpskit/DroppedWeapon.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <cmath>

namespace rl {

void DroppedWeapon::destroyAfter(float delay) {
  elapsed_ = 0.0f;
  pending_ = std::isfinite(delay) && delay > 0.0f;
  delay_ = pending_ ? delay : 0.0f;
}

void DroppedWeapon::Update() {
  if (!pending_ || requested_) return;
  elapsed_ += runtime().time().deltaTime();
  if (elapsed_ < delay_) return;
  requested_ = true;
  runtime().destroy(gameObject());
}

}  // namespace rl
