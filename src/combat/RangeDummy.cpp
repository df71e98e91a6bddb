/*
 * Tips the pivot toward a target angle, which a hit sets to 82 degrees and a timer returns to 0.
 */
#include "combat/RangeDummy.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace rl {

void RangeDummy::onShot(float, const Vec3&, const Vec3&) {
  ++hits;
  target_ = 82.0f;
  // A hit on a fallen dummy renews the wait, so it counts from the last hit.
  upAgainAt_ = static_cast<float>(runtime().time().time()) + downSeconds;
}

void RangeDummy::Update() {
  const float dt = runtime().time().deltaTime();
  if (target_ > 0.0f && runtime().time().time() >= upAgainAt_) target_ = 0.0f;
  // Over fast, up slowly.
  const float speed = target_ > tilt_ ? 420.0f : 110.0f;
  if (tilt_ < target_)
    tilt_ = std::min(target_, tilt_ + speed * dt);
  else
    tilt_ = std::max(target_, tilt_ - speed * dt);
  if (pivot) pivot->setLocalRotation(eulerToQuat({-tilt_, 0.0f, 0.0f}));
}

}  // namespace rl
