/*
 * Lowers a shell by a growing speed until it has covered its set height, then sets off the effects
 * and destroys it. Settings that are negative or not finite are brought to zero before they reach
 * the motion.
 */
#include "enemies/ShellDrop.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace rl {

void ShellDrop::Update() {
  if (burst_) return;
  const float dt = runtime().time().deltaTime();
  // A negative speed marks a shell that hasn't moved yet, so startSpeed is read on the first
  // update and may be set after creation.
  if (speed_ < 0.0f) speed_ = std::isfinite(startSpeed) ? std::max(0.0f, startSpeed) : 0.0f;
  const float g = std::isfinite(gravity) ? std::max(0.0f, gravity) : 0.0f;
  speed_ += g * dt;
  // Nothing to fall (a bad height) means it bursts where it is.
  const float height = std::isfinite(fall) ? std::max(0.0f, fall) : 0.0f;
  // The last step is cut to what is left: at 39.5 of 40 it moves 0.5, so the burst is exactly at
  // the set height.
  const float step = std::min(speed_ * dt, height - fallen_);
  fallen_ += step;
  transform().setPosition(transform().position() - Vec3(0.0f, step, 0.0f));
  if (fallen_ < height) return;
  burst_ = true;
  const Vec3 at = transform().position();
  if (ImpactEffects* effects = ImpactEffects::find(runtime())) effects->explosionEffect(at);
  if (const Prefab* p = burstPrefab.empty() ? nullptr : runtime().findPrefab(burstPrefab)) {
    GameObject& column = runtime().instantiate(*p, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (ParticleSystem* ps : column.getComponentsInChildren<ParticleSystem>()) ps->emit(std::max(0, burstParticles));
    runtime().destroy(column, std::max(0.0f, burstSeconds));
  }
  runtime().destroy(gameObject());
}

}  // namespace rl
