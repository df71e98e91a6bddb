/*
 * Takes an arrow through three states: Flying, where each physics step casts a ray ahead of the
 * tip; Stuck, where it hangs on what it hit; and Loose, where it falls as a physics body. OnEnable
 * resets the flight for reuse from the pool, so initialise has to come after activation or its
 * bonus, factor and delay are wiped. stickInto handles the hit in one pass: stop, place, damage,
 * push, then attach or drop. Update measures age_ against the limit of the current state and
 * recycles the object.
 */
#include "platform/fpskit/ArrowProjectile.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/KitDamage.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PooledObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

float finiteOr(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

// The nearest component above (or on) the object that takes kit damage.
KitDamageTarget* nearestTarget(GameObject& object) {
  // Walks from the struck object towards the root. A disabled target is passed over, so a parent
  // further up can still take the hit.
  for (Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* target = dynamic_cast<KitDamageTarget*>(c.get()); target && c->enabled())
        return target;
  return nullptr;
}

}  // namespace

void ArrowProjectile::Awake() {
  for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true))
    renderers_.emplace_back(r);
  if (!getComponent<Rigidbody>()) gameObject().addComponent<Rigidbody>().setMass(0.08f);
}

void ArrowProjectile::OnEnable() {
  state_ = State::Flying;
  stuckIn_.reset();
  age_ = 0.0f;
  damageDealt_ = 0.0f;
  damageBonus = 0.0f;
  velocityFactor = 1.0f;
  visibilityDelay = 0.0f;
  launchPosition_ = transform().position();
  if (gameObject().compareTag("Usable")) gameObject().setTag("Untagged");
  if (auto* body = getComponent<Rigidbody>()) {
    body->setEnabled(true);
    body->setKinematic(false);
  }
  // The shaft only collides once it has come loose; in flight the look-ahead does the work.
  if (auto* shaft = getComponent<Collider>()) shaft->setEnabled(false);
  showRenderers(true);
}

void ArrowProjectile::initialise(float bonus, float factor, int index, float delay,
                                 GameObject* from) {
  damageBonus = std::max(0.0f, finiteOr(bonus, 0.0f));
  // std::clamp hands a NaN straight through, because its comparisons are false, so finiteOr has to
  // come first.
  velocityFactor = std::clamp(finiteOr(factor, 1.0f), 0.0f, 1.0f);
  poolIndex = index;
  visibilityDelay = std::max(0.0f, finiteOr(delay, 0.0f));
  shooter = from;
  age_ = 0.0f;
  launchPosition_ = transform().position();
  // With a delay the arrow starts hidden, and Update shows it once age_ reaches visibilityDelay.
  showRenderers(visibilityDelay <= 0.0f);
}

void ArrowProjectile::showRenderers(bool show) {
  visible_ = show;
  for (const auto& r : renderers_)
    if (MeshRenderer* renderer = r.get()) renderer->setEnabled(show);
}

void ArrowProjectile::FixedUpdate() {
  if (state_ != State::Flying) return;
  Rigidbody* body = getComponent<Rigidbody>();
  if (!body) return;
  Vec3 velocity = body->velocity();
  float speed = glm::length(velocity);
  // A nearly still body has no usable direction, and dividing by its speed could give NaN in the
  // rotation.
  if (!std::isfinite(speed) || speed < 0.05f) return;
  Vec3 direction = velocity / speed;
  // Point-first, whatever the body would spin to.
  transform().setRotation(lookRotation(direction));
  body->setAngularVelocity(Vec3(0.0f));
  Vec3 tip = transform().position() + direction * tipOffset;
  // Covers this step's travel plus a small margin: 50 m/s with a 0.02 s step gives 50 * 0.02 +
  // 0.02 = 1.02 m, measured from the tip.
  float reach = speed * runtime().time().deltaTime() + 0.02f;
  if (auto hit = runtime().system<PhysicsWorld>().raycast(tip, direction, reach, hitMask))
    stickInto(*hit, direction);
}

void ArrowProjectile::stickInto(const RaycastHit& hit, const Vec3& direction) {
  Rigidbody* body = getComponent<Rigidbody>();
  if (body) {
    body->setVelocity(Vec3(0.0f));
    body->setEnabled(false);
  }
  state_ = State::Stuck;
  age_ = 0.0f;
  // Backs the origin off so that the tip ends up inside the surface: with the defaults, 0.4 - 0.12
  // puts the origin 0.28 m before the hit point and the tip 0.12 m past it.
  transform().setPositionAndRotation(hit.point - direction * (tipOffset - penetration),
                                     lookRotation(direction));
  GameObject& struck = *hit.gameObject;
  // Taken before the damage goes out, since the handler may destroy the object or its collider.
  Ref<GameObject> struckRef(struck);
  Ref<Collider> colliderRef(hit.collider);

  float amount = damage + damageBonus;
  if (KitDamageTarget* target = nearestTarget(struck)) {
    KitDamage k;
    k.damage = amount;
    k.direction = direction;
    k.sourcePosition = launchPosition_;
    k.attacker = shooter;
    k.fromPlayer = isPlayerObject(shooter.get());
    k.collider = hit.collider;
    k.body = hit.rigidbody;
    k.force = pushForce * velocityFactor;
    target->onKitDamage(k);
    damageDealt_ = amount;
  } else if (PlayerBody* player = struck.getComponentInParent<PlayerBody>()) {
    player->ApplyDamage(amount, launchPosition_);
    damageDealt_ = amount;
  }
  // The push keeps at least a tenth of pushForce, so a weak draw still nudges: 3 at factor 0.05
  // gives 0.3, not 0.15.
  if (Rigidbody* other = hit.rigidbody;
      other && !other->isKinematic() && other->isActiveAndEnabled())
    other->addForceAtPosition(direction * pushForce * std::max(0.1f, velocityFactor), hit.point,
                              ForceMode::Impulse);

  // What it struck may have broken or blown up under the hit: then it drops instead.
  Collider* collider = colliderRef.get();
  // A BreakableProp that breaks switches its colliders off, and an ExplosiveProp that explodes
  // deactivates its object; either one ends up here.
  if (!struckRef || !struckRef->activeInHierarchy() || !collider ||
      !collider->isActiveAndEnabled()) {
    release();
    return;
  }
  stuckIn_ = struckRef;
  transform().setParent(&struck.transform(), true);
}

void ArrowProjectile::release() {
  if (state_ != State::Stuck) return;
  state_ = State::Loose;
  // The count starts again, so an arrow that comes loose after 20 s in a target still lies for a
  // full stuckLifetime.
  age_ = 0.0f;
  stuckIn_.reset();
  transform().setParent(nullptr, true);
  gameObject().setTag("Usable");
  if (auto* shaft = getComponent<Collider>()) shaft->setEnabled(true);
  if (auto* body = getComponent<Rigidbody>()) {
    body->setEnabled(true);
    body->setKinematic(false);
    body->setVelocity(Vec3(0.0f));
  }
  showRenderers(true);
}

void ArrowProjectile::Update() {
  age_ += runtime().time().deltaTime();
  if (!visible_ && state_ == State::Flying && age_ >= visibilityDelay) showRenderers(true);
  float limit = state_ == State::Flying ? maxFlightTime : stuckLifetime;
  if (age_ >= limit) recycleObject(gameObject());
}

}  // namespace rl
