/*
 * Forwards movement calls to the crowd inside NavWorld and keeps the flags that must outlast it.
 * Joining and leaving the crowd follow OnEnable and OnDisable. A destination or warp given to a
 * disabled agent only changes its fields or transform, which the crowd picks up when the agent
 * joins again. Queries made without a NavWorld fall back to those fields or to zero.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/NavWorldImpl.h"

#include <DetourCommon.h>

namespace rl {

NavWorld* NavAgent::world() const { return runtime().findSystem<NavWorld>(); }

void NavAgent::OnEnable() { runtime().system<NavWorld>().impl().crowd.add(*this); }

void NavAgent::OnDisable() {
  if (NavWorld* w = world()) w->impl().crowd.remove(*this);
}

bool NavAgent::setDestination(const Vec3& target) {
  if (!isActiveAndEnabled()) {
    // Kept for when the agent is switched on again.
    destination_ = target;
    hasDestination_ = true;
    // join() skips a destination marked arrived, so a stale arrived_ would leave the agent
    // standing once enabled.
    arrived_ = partial_ = destinationSent_ = false;
    return true;
  }
  return runtime().system<NavWorld>().impl().crowd.setDestination(*this, target);
}

void NavAgent::resetPath() {
  if (NavWorld* w = world()) w->impl().crowd.resetPath(*this);
  // Repeated here so the destination is forgotten even when there is no NavWorld.
  hasDestination_ = destinationSent_ = arrived_ = partial_ = false;
}

bool NavAgent::hasPath() const {
  NavWorld* w = world();
  return w && w->impl().crowd.hasPath(*this);
}

bool NavAgent::pathPending() const {
  NavWorld* w = world();
  return w ? w->impl().crowd.pathPending(*this) : hasDestination_ && !arrived_;
}

float NavAgent::remainingDistance() const {
  NavWorld* w = world();
  return w ? w->impl().crowd.remainingDistance(*this) : 0.0f;
}

Vec3 NavAgent::velocity() const {
  NavWorld* w = world();
  const dtCrowdAgent* ag = w ? w->impl().crowd.crowdAgent(*this) : nullptr;
  return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0.0f);
}

bool NavAgent::warp(const Vec3& position) {
  if (!isActiveAndEnabled()) {
    transform().setPosition(position);
    return true;
  }
  return runtime().system<NavWorld>().impl().crowd.warp(*this, position);
}

}  // namespace rl
