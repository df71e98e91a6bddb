/*
 * Wears down hit points and explodes at zero, either directly or through a countdown in
 * pendingIn_, where a negative value means that none is running.
 */
#include "platform/fpskit/ExplosiveProp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <algorithm>

namespace rl {

void ExplosiveProp::ApplyDamage(float damage) {
  if (!usableDamage(damage, "ExplosiveProp")) return;
  if (!attacker) attacker = runtime().findWithTag("Player");
  takeDamage(damage, insideBlast());
}

void ExplosiveProp::onKitDamage(const KitDamage& hit) {
  if (!usableDamage(hit.damage, "ExplosiveProp")) return;
  if (hit.attacker) attacker = hit.attacker;
  takeDamage(hit.damage, hit.isExplosion || insideBlast());
}

void ExplosiveProp::takeDamage(float damage, bool fromBlast) {
  if (exploded_) return;
  hitPoints -= damage;
  // Hits during the countdown still lower hitPoints but neither restart nor shorten it.
  if (hitPoints > 0.0f || pending()) return;
  if (fromBlast) {
    // A chainDelay of 0 still counts as pending, so the explosion waits for an Update instead of
    // running inside the other blast.
    pendingIn_ = std::max(0.0f, chainDelay);
    return;
  }
  explode();
}

void ExplosiveProp::Update() {
  if (!pending()) return;
  pendingIn_ -= runtime().time().deltaTime();
  if (pendingIn_ <= 0.0f) explode();
}

void ExplosiveProp::explode() {
  if (exploded_) return;
  exploded_ = true;
  pendingIn_ = -1.0f;
  hitPoints = 0.0f;
  Vec3 centre = transform().position();
  detonate(runtime(), centre, blast, attacker.get(), &gameObject());
  gameObject().setActive(false);
}

}  // namespace rl
