/*
 * Rebuilds the local position each frame from the rest position and current offsets, so offsets
 * don't pile up.
 */
#include "platform/fpskit/WeaponMount.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <cmath>

namespace rl {

void WeaponMount::Awake() {
  basePosition = transform().localPosition();
}

void WeaponMount::LateUpdate() {
  float dt = runtime().time().deltaTime();
  // Exponential decay is independent of frame rate: at 12 per second, 0.1 s leaves about 30% of
  // the kick.
  kickOffset *= std::exp(-kickRecovery * dt);
  transform().setLocalPosition(basePosition + swayOffset + bobOffset + kickOffset +
                               Vec3(0.0f, climbOffset, 0.0f));
}

}  // namespace rl
