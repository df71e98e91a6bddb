/*
 * Funnels damage and bodies entering the trigger into setOff, which explodes at once or, inside
 * another blast, starts a countdown that Update finishes.
 */
#include "platform/fpskit/LandMine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace rl {

void LandMine::OnEnable() {
  armedFor_ = 0.0f;
}

void LandMine::ApplyDamage(float damage) {
  if (!usableDamage(damage, "LandMine")) return;
  setOff(insideBlast());
}

void LandMine::onKitDamage(const KitDamage& hit) {
  if (!usableDamage(hit.damage, "LandMine")) return;
  setOff(hit.isExplosion || insideBlast());
}

void LandMine::setOff(bool fromBlast) {
  // A running countdown is left alone, so further hits cannot postpone the explosion.
  if (exploded_ || pendingIn_ >= 0.0f) return;
  if (fromBlast) {
    // Even a delay of 0 waits for Update, which keeps this explosion out of the blast that caused
    // it.
    pendingIn_ = std::max(0.0f, chainDelay);
    return;
  }
  explode();
}

void LandMine::stepOn(Collider& other) {
  if (exploded_ || !armed()) return;
  GameObject& o = other.gameObject();
  // Masking to 0..31 keeps the shift within the mask's width.
  if (&o == &gameObject() || !(triggerLayers & (1u << (o.layer() & 31)))) return;
  // Only something with a body steps on it: static scenery that overlaps is ignored.
  if (!other.attachedRigidbody()) return;
  setOff(insideBlast());
}

void LandMine::Update() {
  armedFor_ += runtime().time().deltaTime();
  if (pendingIn_ < 0.0f) return;
  pendingIn_ -= runtime().time().deltaTime();
  if (pendingIn_ <= 0.0f) explode();
}

void LandMine::explode() {
  if (exploded_) return;
  // Set before detonate, so a call arriving here during the blast returns at once.
  exploded_ = true;
  pendingIn_ = -1.0f;
  detonate(runtime(), transform().position(), blast, attacker.get(), &gameObject());
  gameObject().setActive(false);
}

}  // namespace rl
