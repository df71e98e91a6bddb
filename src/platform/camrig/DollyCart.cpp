/*
 * Advances a distance along a path by speed and frame time, then takes the object's position and
 * rotation from the path at that distance.
 */
#include "platform/camrig/DollyCart.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <cmath>

namespace rl {

bool DollyCart::atEnd() const {
  SmoothPath* p = path.get();
  if (!p || p->looped()) return false;
  // Zero speed counts as forwards, so a resting cart is judged by the far end.
  return speed >= 0.0f ? position >= p->length() : position <= 0.0f;
}

void DollyCart::placeOnPath() {
  SmoothPath* p = path.get();
  if (!p) return;
  // Storing the clamped value drops any overshoot: on an open 10 m path 10.1 becomes 10.
  position = p->clampDistance(position);
  transform().setPositionAndRotation(p->evaluatePosition(position), p->evaluateOrientation(position));
}

void DollyCart::Update() {
  if (!path) {
    if (!reportedNoPath_) log::warn("DollyCart on '{}': has no path to ride; it stays put", gameObject().name());
    reportedNoPath_ = true;
    return;
  }
  reportedNoPath_ = false;
  const Time& t = runtime().time();
  float dt = updateMode == RigUpdateMode::UnscaledTime ? t.unscaledDeltaTime() : t.deltaTime();
  if (std::isfinite(speed)) position += speed * dt;
  placeOnPath();
}

}  // namespace rl
