/*
 * Switches a set of rigid bodies between following their objects and falling freely, and removes
 * their joints from the physics world on destruction.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rl {

void Ragdoll::addPart(Rigidbody& part) {
  // A part added while the ragdoll is active becomes dynamic at once.
  part.setKinematic(!active_);
  parts_.emplace_back(part);
}

void Ragdoll::setRagdollActive(bool active, const Vec3& inheritVelocity) {
  active_ = active;
  // All parts change first, so the world rebuilds them (and their joints) once.
  for (Rigidbody* rb : parts()) rb->setKinematic(!active);
  if (!active) return;
  // setVelocity() syncs the world, so this needs a loop of its own after every part has switched.
  for (Rigidbody* rb : parts()) {
    rb->setVelocity(inheritVelocity);
    rb->setAngularVelocity(Vec3(0.0f));
    rb->wakeUp();
  }
}

std::vector<Rigidbody*> Ragdoll::parts() const {
  std::vector<Rigidbody*> out;
  for (const Ref<Rigidbody>& p : parts_)
    if (p) out.push_back(p.get());
  return out;
}

Rigidbody* Ragdoll::part(std::string_view name) const {
  for (const Ref<Rigidbody>& p : parts_)
    if (p && p->gameObject().name() == name) return p.get();
  return nullptr;
}

void Ragdoll::OnDestroy() {
  // Without a physics world there is nothing to detach, and only the ids are dropped.
  if (PhysicsWorld* world = runtime().findSystem<PhysicsWorld>())
    for (int id : joints_) world->removeJoint(id);
  joints_.clear();
}

}  // namespace rl
