/*
 * Registers a camera while it is enabled, and moves its object towards the follow target before
 * turning it to the look-at target. The registry decides which camera is live, using the stamp it
 * handed out on enabling to break priority ties.
 */
#include "platform/camrig/VirtualCamera.h"

#include "platform/camrig/CameraRegistry.h"
#include "platform/core/Runtime.h"

#include <cmath>

namespace rl {

namespace {

// Share of the remaining gap to close this frame for a damping time in seconds.
float closeFactor(float damping, float dt, bool snap) {
  if (snap || !(damping > 0.0f)) return 1.0f;
  if (!(dt > 0.0f)) return 0.0f;
  // With damping 0.5 and dt 0.1 this is 1 - e^-0.6, about 0.45. Two half steps close as much of
  // the gap to a still target as one full step.
  return 1.0f - std::exp(-dt * 3.0f / damping);  // ~95% of the way after `damping` seconds
}

}  // namespace

bool VirtualCamera::isLive() const {
  if (!isActiveAndEnabled()) return false;
  auto* registry = runtime().findSystem<CameraRegistry>();
  return registry && registry->live() == this;
}

void VirtualCamera::OnEnable() { activationStamp_ = runtime().system<CameraRegistry>().add(*this); }

void VirtualCamera::OnDisable() {
  if (auto* registry = runtime().findSystem<CameraRegistry>()) registry->remove(*this);
}

void VirtualCamera::updateRig(float dt, bool snap) {
  long long frame = runtime().time().frameCount();
  // A snap may run again in the same frame, because it sets the pose outright and adds no second
  // damped step.
  if (updatedFrame_ == frame && !snap) return;
  updatedFrame_ = frame;

  Transform& self = transform();
  if (Transform* target = follow.get()) {
    Vec3 offset = offsetInTargetSpace ? target->rotation() * followOffset : followOffset;
    Vec3 wanted = target->position() + offset;
    self.setPosition(glm::mix(self.position(), wanted, closeFactor(followDamping, dt, snap)));
  }
  if (Transform* target = lookAt.get()) {
    Vec3 toTarget = target->position() - self.position();
    // A target at the camera's own position gives no direction, so the rotation is kept.
    if (glm::length(toTarget) > 1e-5f) {
      Quat wanted = lookRotation(toTarget);
      self.setRotation(slerp(self.rotation(), wanted, closeFactor(lookAtDamping, dt, snap)));
    }
  }
}

}  // namespace rl
