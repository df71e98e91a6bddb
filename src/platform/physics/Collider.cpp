#include "platform/physics/Collider.h"

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldImpl.h"

namespace rl {

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
  // OnDisable has normally taken it out already; this covers a collider dropped mid-build.
  if (state_->registered && world_) world_->impl_->removeCollider(*this);
  // Pairs ignored with this collider go with it (a dead ragdoll leaves dozens).
  if (world_) world_->impl_->forgetIgnoredPairs(*this);
}

void Collider::OnEnable() {
  world_ = &runtime().system<PhysicsWorld>();
  world_->impl_->addCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->impl_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (world_ && state_->registered) world_->impl_->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_ && state_->registered) {
    world_->impl_->checkParent(const_cast<Collider&>(*this));
    world_->impl_->sync();
  }
  return state_->body;
}

}  // namespace rl
