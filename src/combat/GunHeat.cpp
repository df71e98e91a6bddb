/*
 * Adds heat per round and sheds it per frame, locking fire between the limit and the lower resume
 * mark.
 */
#include "combat/GunHeat.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rl {

void GunHeat::shotFired() {
  if (!std::isfinite(heatPerShot) || heatPerShot <= 0.0f) return;
  heat_ = std::min(1.0f, heat_ + heatPerShot);
  if (heat_ < 1.0f || overheated_) return;
  overheated_ = true;
  if (source && overheatClip) source->playOneShot(overheatClip);
}

void GunHeat::Update() {
  const float dt = runtime().time().deltaTime();
  const float rate = std::isfinite(coolingPerSecond) ? std::max(coolingPerSecond, 0.0f) : 0.0f;
  heat_ = std::max(0.0f, heat_ - rate * dt);
  if (overheated_ && heat_ <= resumeBelow) {
    overheated_ = false;
    if (source && cooledClip) source->playOneShot(cooledClip);
  }
}

}  // namespace rl
