/*
 * Turns one strong enough hit into a single blast, at once for an ordinary hit or through pending_
 * on a later Update.
 */
#include "platform/fpskit/ExplosiveCharge.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace rl {

void ExplosiveCharge::ApplyDamage(float damage) {
  if (!usableDamage(damage, "ExplosiveCharge") || damage < detonationThreshold || detonated_)
    return;
  // Set off by another blast: on the next frame, not inside it.
  if (insideBlast()) {
    pending_ = true;
    return;
  }
  detonate();
}

void ExplosiveCharge::onKitDamage(const KitDamage& hit) {
  if (hit.attacker && !attacker) attacker = hit.attacker;
  ApplyDamage(hit.damage);
}

void ExplosiveCharge::Update() {
  if (pending_) detonate();
}

void ExplosiveCharge::detonate() {
  if (detonated_) return;
  // Set before the blast, so damage that comes back to this charge is ignored.
  detonated_ = true;
  pending_ = false;
  rl::detonate(runtime(), transform().position(), blast, attacker.get(), &gameObject());
  // Works on a copy, since a listener may change onDetonate during the loop.
  auto listeners = onDetonate;
  for (auto& listener : listeners)
    if (listener) listener();
}

}  // namespace rl
