/*
 * Keeps a body's settings on the component and passes them to its Bullet body when there is one.
 * Mass, gravity use and the kinematic flag go through bodyChanged() on the world, while damping,
 * sleep thresholds and continuous collision are applied to the live body directly. Velocities and
 * forces reach Bullet through liveState(), which syncs the world first. Velocities are also
 * stored, so they can be set and read without a live body; forces and torques are dropped in that
 * case and on kinematic bodies.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace rl {

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {}

Rigidbody::~Rigidbody() {
  // The world lists bodies by raw pointer, so one that is still registered must be taken out
  // before it is freed.
  if (state_->registered && world_) world_->impl_->removeBody(*this);
}

void Rigidbody::OnEnable() {
  world_ = &runtime().system<PhysicsWorld>();
  world_->impl_->addBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->impl_->removeBody(*this);
}

// Returns the state only while its Bullet body is in the world, otherwise null. Because of the
// sync(), even const getters such as velocity() can make the world apply its pending changes.
BodyState* Rigidbody::liveState() const {
  if (!world_ || !state_->registered) return nullptr;
  world_->impl_->sync();
  return state_->inWorld ? state_.get() : nullptr;
}

void Rigidbody::setMass(float mass) {
  // Written as a negated comparison so that NaN is caught along with zero and negative values.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    log::warn("physics: mass {} on '{}' is not a positive number; using 1", mass, gameObject().name());
    mass = 1.0f;
  }
  mass_ = mass;
  if (world_) world_->impl_->bodyChanged(*this);
}

void Rigidbody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (world_) world_->impl_->bodyChanged(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (world_ && state_->registered) {
    // A registered body that turns kinematic forgets its stored motion, so old speed does not
    // return when it becomes dynamic again.
    if (kinematic) state_->velocity = state_->angularVelocity = Vec3(0.0f);
    world_->impl_->bodyChanged(*this);
  }
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

void Rigidbody::setDrag(float drag) {
  drag_ = std::clamp(drag, 0.0f, 1.0f);
  // Bullet sets both dampings in one call, so the angular value is passed along unchanged. Damping
  // is the share of speed lost per second: at 0.5, half is left after one second.
  if (state_->inWorld) state_->body->setDamping(drag_, angularDrag_);
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::clamp(drag, 0.0f, 1.0f);
  if (state_->inWorld) state_->body->setDamping(drag_, angularDrag_);
}

void Rigidbody::setContinuousCollision(bool on) {
  continuous_ = on;
  if (state_->inWorld) WorldImpl::applyContinuous(*this);
}

void Rigidbody::setSleepThresholds(float linear, float angular) {
  // Non-finite values fall back to 0.8 and 1, Bullet's own defaults; negative ones become 0.
  linearSleep_ = std::max(0.0f, std::isfinite(linear) ? linear : 0.8f);
  angularSleep_ = std::max(0.0f, std::isfinite(angular) ? angular : 1.0f);
  if (state_->inWorld) state_->body->setSleepingThresholds(linearSleep_, angularSleep_);
}

Vec3 Rigidbody::velocity() const {
  if (BodyState* s = liveState()) return toVec3(s->body->getLinearVelocity());
  return state_->velocity;
}

void Rigidbody::setVelocity(const Vec3& v) {
  // Stored before the live check, so velocity() can return it while no body is in the world. A
  // kinematic body only stores it.
  state_->velocity = v;
  if (BodyState* s = liveState(); s && !kinematic_) {
    s->body->setLinearVelocity(toBt(v));
    s->body->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (BodyState* s = liveState()) return toVec3(s->body->getAngularVelocity());
  return state_->angularVelocity;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  state_->angularVelocity = w;
  if (BodyState* s = liveState(); s && !kinematic_) {
    s->body->setAngularVelocity(toBt(w));
    s->body->activate(true);
  }
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (BodyState* s = liveState()) return toVec3(s->body->getCenterOfMassPosition());
  return transform().position();
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  BodyState* s = liveState();
  if (!s || kinematic_) return;
  btRigidBody& b = *s->body;
  // Bullet divides by mass, so the two mass-free modes multiply by it first. With mass 80, a
  // VelocityChange of 2 becomes an impulse of 160 and adds exactly 2 to the speed. Forces act over
  // the next step, impulses change the velocity at once.
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(toBt(force)); break;
    case ForceMode::Acceleration: b.applyCentralForce(toBt(force * mass_)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(toBt(force * mass_)); break;
  }
  b.activate(true);
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
  addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  BodyState* s = liveState();
  if (!s || kinematic_) return;
  btRigidBody& b = *s->body;
  btVector3 t = toBt(torque);
  // Acceleration and velocity-change modes are scaled by the body's inertia.
  btMatrix3x3 inertia = b.getInvInertiaTensorWorld().inverse();
  // The same idea as in addForce(), with inertia in place of mass: for an inertia of 2 about the
  // axis, an acceleration of 3 is applied as a torque of 6.
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration: b.applyTorque(inertia * t); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.applyTorqueImpulse(inertia * t); break;
  }
  b.activate(true);
}

void Rigidbody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  addTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  BodyState* s = liveState();
  if (!s || kinematic_) return;
  btRigidBody& b = *s->body;
  // Bullet wants the offset from the centre of mass in world axes. A non-zero offset can also spin
  // the body, and that spin still depends on its inertia in every mode.
  btVector3 rel = toBt(position) - b.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b.applyForce(toBt(force), rel); break;
    case ForceMode::Acceleration: b.applyForce(toBt(force * mass_), rel); break;
    case ForceMode::Impulse: b.applyImpulse(toBt(force), rel); break;
    case ForceMode::VelocityChange: b.applyImpulse(toBt(force * mass_), rel); break;
  }
  b.activate(true);
}

void Rigidbody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  BodyState* s = liveState();
  if (!s || kinematic_) return;
  btVector3 lo, hi;
  s->body->getAabb(lo, hi);
  // Distance to the nearest point of the body's bounds, so big bodies feel a near blast.
  Vec3 nearest = glm::clamp(position, toVec3(lo), toVec3(hi));
  // Zero when the blast is inside the bounds, which gives full strength.
  float distance = glm::length(nearest - position);
  float strength = force;
  // The strength falls off linearly: force 100 with radius 10 at distance 4 gives 60, and nothing
  // is applied from distance 10 on. A radius of zero or less turns the falloff off.
  if (radius > 0.0f) {
    if (distance >= radius) return;
    strength *= 1.0f - distance / radius;
  }
  // Lowering the centre tilts the push upwards without changing the falloff, which used the real
  // position. For a body 2 units to the side, a modifier of 1 gives the direction (2, 1, 0) before
  // normalizing.
  Vec3 centre = position - Vec3(0.0f, upwardsModifier, 0.0f);
  Vec3 away = worldCenterOfMass() - centre;
  float len = glm::length(away);
  // With the lowered centre on the centre of mass there is no direction to take, so the push goes
  // straight up.
  Vec3 dir = len > 1e-5f ? away / len : Vec3(0.0f, 1.0f, 0.0f);
  addForce(dir * strength, mode);
}

void Rigidbody::sleep() {
  if (BodyState* s = liveState(); s && !kinematic_) {
    // The speed is cleared first, or the body would carry on with it when something wakes it.
    s->body->setLinearVelocity(btVector3(0, 0, 0));
    s->body->setAngularVelocity(btVector3(0, 0, 0));
    s->body->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::wakeUp() {
  if (BodyState* s = liveState()) s->body->activate(true);
}

bool Rigidbody::isSleeping() const {
  // A kinematic body never counts as sleeping, whatever Bullet's state says.
  if (BodyState* s = liveState()) return !kinematic_ && s->body->getActivationState() == ISLAND_SLEEPING;
  return false;
}

}  // namespace rl
