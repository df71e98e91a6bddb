/*
 * Holds a body kinematic while damage adds up, then frees it with one sideways push.
 */
#include "platform/fpskit/FallingProp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fpskit/KitBlast.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace rl {

void FallingProp::Awake() {
  Rigidbody* body = getComponent<Rigidbody>();
  if (!body) body = &gameObject().addComponent<Rigidbody>();
  // Skipped if fall() ran before Awake, which would otherwise freeze the prop again.
  if (!fallen_) body->setKinematic(true);
}

void FallingProp::ApplyDamage(float damage) {
  if (fallen_ || !usableDamage(damage, "FallingProp")) return;
  damageTaken_ += damage;
  if (damageTaken_ >= fallThreshold) fall();
}

void FallingProp::onKitDamage(const KitDamage& hit) {
  // Stored first, because ApplyDamage may call fall(), which reads it.
  if (!fallen_) pushDirection_ = hit.direction;
  ApplyDamage(hit.damage);
}

void FallingProp::fall() {
  if (fallen_) return;
  fallen_ = true;
  Rigidbody* body = getComponent<Rigidbody>();
  if (!body) body = &gameObject().addComponent<Rigidbody>();
  if (std::isfinite(mass) && mass > 0.0f) body->setMass(mass);
  body->setUseGravity(true);
  body->setKinematic(false);
  // A shot gives no direction: tip it over to a random side.
  Vec3 push(pushDirection_.x, 0.0f, pushDirection_.z);
  if (glm::length(push) < 1e-3f) {
    float a = Random::range(0.0f, 6.2831853f);
    push = Vec3(std::cos(a), 0.0f, std::sin(a));
  }
  // Multiplying by mass makes tipImpulse a speed: 0.6 on 15 kg is 9 N·s, again 0.6 m/s. Applying
  // it half a metre above the origin helps the prop tip over.
  body->addForceAtPosition(glm::normalize(push) * tipImpulse * body->mass(),
                           transform().position() + axis::kUp * 0.5f, ForceMode::Impulse);
}

}  // namespace rl
