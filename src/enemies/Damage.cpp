/*
 * Applies a projectile's harm once, when it strikes something or when its fuse runs out. Contacts
 * and the per-frame check both lead to activate(), which deals the blast if the projectile is
 * explosive and destroys the object. A separate message handler only shows the effect and removes
 * the object after a delay.
 */
#include "enemies/Damage.h"

#include "enemies/DamageManager.h"
#include "enemies/PlayerHit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

namespace rl {

void Damage::Start() {
  // A projectile with someone who fired it starts its fuse as it leaves.
  if (Owner) timetemp = static_cast<float>(runtime().time().time());
}

void Damage::Update() {
  if (!HitedActive && !activated_ && runtime().time().time() >= timetemp + TimeActive) activate();
}

void Damage::hurt(GameObject& victim, const Vec3& from) {
  // The player's route is tried first; a true result means the hit is dealt with, and
  // DamageManager is not asked.
  if (player_hit::damage(victim, static_cast<float>(DamageBase::Damage), from)) return;
  if (auto* health = victim.getComponentInParent<DamageManager>()) health->ApplyDamage(DamageBase::Damage);
}

void Damage::onContact(GameObject& other) {
  if (activated_) return;
  const std::string& tag = other.tag();
  if (HitedActive && tag != "Particle" && tag != gameObject().tag()) {
    // An explosive one skips the direct hit, since the blast in activate() deals the damage.
    if (!Explosive) hurt(other, transform().position());
    activate();
  }
  if (GameObject& top = other.transform().root().gameObject(); top.compareTag("Enemy"))
    top.sendMessage(msg::enemies::explode);
  // Goes off here even when HitedActive is false; after an activation above, the call does
  // nothing.
  if (tag == "building_blocker") activate();
}

void Damage::activate() {
  if (activated_) return;
  // Set before the blast, so a contact or call arriving during it cannot set off a second one.
  activated_ = true;
  const Vec3 at = transform().position();
  if (Explosive) {
    // The blast is seen where it goes off, whatever set it off.
    if (const Prefab* effect = runtime().findPrefab(Effect))
      runtime().instantiate(*effect, at, transform().rotation());
    std::vector<const PlayerBody*> hurtBodies;  // one blast hurts the player once
    for (Collider* c : runtime().system<PhysicsWorld>().overlapSphere(at, ExplosionRadius)) {
      GameObject& o = c->gameObject();
      if (player_hit::onPlayersLayers(o)) {
        const PlayerBody* body = o.getComponentInParent<PlayerBody>();
        // Skips the push as well as the damage for further colliders of the same body.
        if (std::find(hurtBodies.begin(), hurtBodies.end(), body) != hurtBodies.end()) continue;
        hurtBodies.push_back(body);
      }
      hurt(o, at);
      if (auto* rb = o.getComponent<Rigidbody>()) rb->addExplosionForce(ExplosionForce, at, ExplosionRadius, 3.0f);
    }
  }
  runtime().destroy(gameObject());
}

void Damage::show_explosion() {
  Runtime& rt = runtime();
  if (const Prefab* effect = rt.findPrefab(Effect))
    rt.instantiate(*effect, transform().position(), transform().rotation());
  rt.destroy(gameObject(), 3.0f);
}

}  // namespace rl
