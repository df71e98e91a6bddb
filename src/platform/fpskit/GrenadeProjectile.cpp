/*
 * Runs a fuse down in Update and, at zero, sets off the blast before handing the object back to
 * its pool. OnEnable rearms a reused grenade with the default fuse, so initialise has to follow
 * activation for its own fuse to count.
 */
#include "platform/fpskit/GrenadeProjectile.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/KitSounds.h"
#include "platform/fpskit/PooledObject.h"
#include "platform/physics/Collision.h"

#include <cmath>

namespace rl {

void GrenadeProjectile::Awake() {
  if (!bounceClip) bounceClip = kitsounds::grenadeBounce();
  if (!getComponent<AudioSource>()) {
    auto& source = gameObject().addComponent<AudioSource>(nullptr, false);
    source.spatialBlend = 1.0f;
    source.maxDistance = 80.0f;
  }
}

void GrenadeProjectile::OnEnable() {
  exploded_ = false;
  // An unusable fuse falls back to 2 s; a NaN would never compare as run out, and the grenade
  // would not explode.
  timeLeft_ = std::isfinite(fuse) && fuse >= 0.0f ? fuse : 2.0f;
}

void GrenadeProjectile::initialise(float fuseSeconds, GameObject* thrownBy) {
  if (!std::isfinite(fuseSeconds) || fuseSeconds < 0.0f) {
    log::warn("GrenadeProjectile: fuse {} is not usable; using {} s", fuseSeconds, fuse);
    fuseSeconds = std::isfinite(fuse) && fuse >= 0.0f ? fuse : 2.0f;
  }
  timeLeft_ = fuseSeconds;
  exploded_ = false;
  thrower = thrownBy;
}

void GrenadeProjectile::Update() {
  if (exploded_) return;
  timeLeft_ -= runtime().time().deltaTime();
  if (timeLeft_ <= 0.0f) explode();
}

void GrenadeProjectile::explode() {
  exploded_ = true;
  timeLeft_ = 0.0f;
  detonate(runtime(), transform().position(), blast, thrower.get(), &gameObject());
  recycleObject(gameObject());
}

void GrenadeProjectile::OnCollisionEnter(const Collision& collision) {
  // Compares the speed of the impact, whatever its direction, so a grenade rolling to rest does
  // not keep clacking.
  if (exploded_ || glm::length(collision.relativeVelocity) < bounceSpeed) return;
  if (auto* source = getComponent<AudioSource>(); source && bounceClip)
    source->playOneShot(bounceClip, bounceVolume);
}

}  // namespace rl
