/*
 * Deals the damage and push of an explosion, with detonate adding the visible effect first.
 * applyBlast works in two passes: it gathers the colliders in the sphere into unique damage
 * targets and unique rigidbodies, then damages the targets and finally pushes the bodies. Damage
 * handlers can destroy objects or set off further blasts, so the gathered targets and bodies are
 * held through Ref and checked again before use.
 */
#include "platform/fpskit/KitBlast.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/fpskit/KitDamage.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rl {

namespace {

// A depth rather than a flag, because one blast can set off another inside it: when the inner one
// ends the count drops from 2 to 1, and insideBlast still holds for the outer.
int blastDepth = 0;

struct DepthGuard {
  DepthGuard() { ++blastDepth; }
  ~DepthGuard() { --blastDepth; }
};

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// True for the source itself and everything beneath it; a null source excludes nothing.
bool under(const GameObject& object, const GameObject* source) {
  if (!source) return false;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == source) return true;
  return false;
}

// The outermost component above (or on) the object that takes kit damage.
Component* outermostTarget(GameObject& object) {
  // Overwritten at each level on the way up, so the last one found, the outermost, remains. A
  // crate made of several damageable parts is thus hit once, as a whole.
  Component* found = nullptr;
  for (Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (dynamic_cast<KitDamageTarget*>(c.get()) && c->enabled()) {
        found = c.get();
        break;
      }
  return found;
}

struct Target {
  Ref<Component> component;  // a PlayerBody or a KitDamageTarget
  bool player = false;
  float distance = 0.0f;
  Collider* nearest = nullptr;
};

}  // namespace

bool isPlayerObject(const GameObject* object) {
  if (!object) return false;
  for (const Transform* t = &object->transform(); t; t = t->parent())
    if (t->gameObject().compareTag("Player")) return true;
  return false;
}

// True for code called from within applyBlast, such as a damage handler; the effect that detonate
// plays comes before the guard and is not covered.
bool insideBlast() {
  return blastDepth > 0;
}

BlastResult applyBlast(Runtime& runtime, const Vec3& centre, float radius, float damage,
                       float force, GameObject* attacker, const GameObject* source,
                       float upwardsModifier) {
  BlastResult result;
  if (!finite(centre) || !std::isfinite(radius) || radius <= 0.0f || !std::isfinite(damage) ||
      !std::isfinite(force)) {
    log::warn(
        "fpskit: blast at ({}, {}, {}) radius {} damage {} force {} is not usable; nothing happens",
        centre.x, centre.y, centre.z, radius, damage, force);
    return result;
  }
  damage = std::max(0.0f, damage);
  if (!std::isfinite(upwardsModifier)) upwardsModifier = 0.0f;
  // Placed after the early return, so an unusable blast never counts as running. The destructor
  // lowers the count on every way out.
  DepthGuard guard;

  std::vector<Collider*> caught = runtime.system<PhysicsWorld>().overlapSphere(centre, radius);
  std::vector<Target> targets;
  std::vector<Ref<Rigidbody>> bodies;
  for (Collider* c : caught) {
    GameObject& object = c->gameObject();
    if (under(object, source)) continue;
    // Measured to the collider's transform, not its nearest surface. A large object can overlap
    // the sphere while its origin lies beyond the radius; it then takes no damage but can still be
    // pushed.
    float distance = glm::length(c->transform().position() - centre);

    // The player is looked for first, so a PlayerBody above the collider takes precedence over any
    // KitDamageTarget.
    Component* target = object.getComponentInParent<PlayerBody>();
    bool player = target != nullptr;
    if (!target) target = outermostTarget(object);
    if (target) {
      // A target with several colliders is listed once, with its nearest collider and that
      // distance, so it isn't damaged once for each.
      auto same = std::find_if(targets.begin(), targets.end(),
                               [target](const Target& t) { return t.component.get() == target; });
      if (same == targets.end()) {
        targets.push_back({Ref<Component>(target), player, distance, c});
      } else if (distance < same->distance) {
        same->distance = distance;
        same->nearest = c;
      }
    }
    // Bodies are gathered whether or not the object takes damage, so plain props are pushed too.
    // Each appears once, however many colliders it has, and so gets one impulse.
    if (Rigidbody* body = c->attachedRigidbody();
        body && std::none_of(bodies.begin(), bodies.end(),
                             [body](const Ref<Rigidbody>& b) { return b.get() == body; }))
      bodies.emplace_back(body);
  }

  Ref<GameObject> attackerRef(attacker);
  // Worked out before any damage is dealt, as a target's reaction could remove the attacker.
  bool fromPlayer = isPlayerObject(attacker);
  for (const Target& t : targets) {
    Component* component = t.component.get();
    if (!component) continue;  // gone through an earlier target's reaction
    // Falls off in a straight line: 100 damage with radius 10 gives 60 at distance 4 and nothing
    // at 10. Targets left with nothing are skipped and not counted in the result.
    float amount = damage * std::clamp(1.0f - t.distance / radius, 0.0f, 1.0f);
    if (amount <= 0.0f) continue;
    ++result.targets;
    if (t.player) {
      static_cast<PlayerBody*>(component)->ApplyDamage(amount, centre);
      continue;
    }
    Vec3 towards = component->transform().position() - centre;
    float len = glm::length(towards);
    KitDamage hit;
    hit.damage = amount;
    // Straight up when the target sits on the centre, where there is no direction to normalise.
    hit.direction = len > 1e-4f ? towards / len : axis::kUp;
    hit.sourcePosition = centre;
    hit.attacker = attackerRef;
    hit.fromPlayer = fromPlayer;
    hit.isExplosion = true;
    hit.collider = t.nearest;
    hit.body = t.nearest ? t.nearest->attachedRigidbody() : nullptr;
    hit.force = force;
    dynamic_cast<KitDamageTarget*>(component)->onKitDamage(hit);
  }
  // After the damage: a prop the blast knocked loose flies with it.
  for (const Ref<Rigidbody>& b : bodies)
    if (Rigidbody* body = b.get(); body && !body->isKinematic() && body->isActiveAndEnabled()) {
      // Whether a body is kinematic is read only now, so one that a damage handler has just set
      // loose gets the impulse.
      body->addExplosionForce(force, centre, radius, upwardsModifier, ForceMode::Impulse);
      ++result.bodies;
    }
  return result;
}

BlastResult detonate(Runtime& runtime, const Vec3& centre, const BlastSettings& settings,
                     GameObject* attacker, const GameObject* source) {
  if (ImpactEffects* effects = ImpactEffects::find(runtime)) effects->explosionEffect(centre);
  return applyBlast(runtime, centre, settings.radius, settings.damage, settings.force, attacker,
                    source, settings.upwardsModifier);
}

}  // namespace rl

namespace rl {

// Zero is refused quietly, as blows that do nothing are ordinary; negative, infinite and NaN
// amounts are logged. NaN reaches the warning because it compares unequal to 0.
bool usableDamage(float damage, const char* who) {
  if (std::isfinite(damage) && damage > 0.0f) return true;
  if (damage != 0.0f) log::warn("fpskit: {} ignores damage {}", who, damage);
  return false;
}

}  // namespace rl
