/*
 * Turns a car toward its current waypoint and rolls it there, in two components that share
 * target_transform and stop_for_seconds. The route raises the flag on arrival, and its next Update
 * picks a new target and clears it. The cruise only reads both, and stands still while the flag is
 * up.
 */
#include "enemies/moving_car_script.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace rl {

void moving_car_script::Start() {
  if (i < 0 || i >= static_cast<int>(position.size())) i = 0;
  if (!position.empty()) target_transform = position[i];
}

void moving_car_script::Update() {
  if (position.empty() || !target_transform) {
    if (!warned_) log::warn("car '{}': no waypoint to drive to", gameObject().name());
    warned_ = true;
    return;
  }
  if (stop_for_seconds) {
    advance();
    return;
  }
  // Looking at a point it stands on would turn it nowhere: the look is skipped there.
  if (glm::length(target_transform->position() - transform().position()) > 1e-4f) transform().lookAt(*target_transform);
  if (++counter % kCheckEveryFrames != 0) return;
  if (glm::length(target_transform->position() - transform().position()) <= kArrivedWithin) stop_for_seconds = true;
}

void moving_car_script::advance() {
  // Steps on only while the target is still the one i names; otherwise position[i] itself becomes
  // the target.
  if (i >= 0 && i < static_cast<int>(position.size()) && target_transform == position[i]) i += 1;
  if (i >= static_cast<int>(position.size())) {
    i = 0;
    // On a route A, B, C the car at C gets C, B, A with index 0, so it aims at C, where it already
    // stands, before B.
    std::reverse(position.begin(), position.end());
  }
  target_transform = position[i];
  stop_for_seconds = false;
}

void CarCruise::Update() {
  moving_car_script* route = getComponent<moving_car_script>();
  if (!route || route->stop_for_seconds || !route->target_transform) return;
  const float dt = runtime().time().deltaTime();
  const float v = std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
  Vec3 at = transform().position();
  const Vec3 to = route->target_transform->position() - at;
  // The step is cut to the distance left, so a long frame can't carry the car past the waypoint.
  const float step = std::min(v * dt, glm::length(to));
  if (step <= 0.0f) return;
  at += glm::normalize(to) * step;
  if (groundHeight) at.y = groundHeight(at.x, at.z);
  transform().setPosition(at);
  travelled_ += step;
  // Rolled distance over radius gives radians: 0.18 m on a 0.33 m wheel turns it about 31 degrees.
  const float turn = glm::degrees(step / std::max(0.05f, wheelRadius));
  for (const auto& w : wheels)
    if (w) w->setLocalRotation(w->localRotation() * eulerToQuat({turn, 0.0f, 0.0f}));
}

}  // namespace rl
