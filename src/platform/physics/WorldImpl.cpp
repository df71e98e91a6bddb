#include "platform/physics/WorldImpl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

Vec3 absScale(const Transform& t) {
  Vec3 s = t.lossyScale();
  return Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

// Where a collider's shape sits in the world: the object's pose moved by its scaled centre.
btTransform colliderPose(const Collider& c, const Vec3& centre) {
  const Transform& t = c.transform();
  Quat r = t.rotation();
  return toBt(t.position() + r * (centre * t.lossyScale()), r);
}

int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

bool nearlySame(const Vec3& a, const Vec3& b, const Quat& qa, const Quat& qb) {
  if (glm::length(a - b) > 1e-4f) return false;
  return std::fabs(glm::dot(qa, qb)) > 1.0f - 1e-6f;
}

}  // namespace

uint64_t handleKey(const Collider& c) {
  ObjectHandle h = c.handle();
  return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  return world->objectsMayCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  static_cast<const btCollisionObject*>(p1->m_clientObject));
}

WorldImpl::WorldImpl(Runtime& rt) : runtime(rt) {
  world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Only awake objects get their bounding boxes refreshed each step. What else moves is
  // refreshed where it moves: a static collider the game moved in pushPoses, a body the
  // game teleported is woken there, kinematic bodies and triggers never sleep.
  world.setForceUpdateAllAabbs(false);
  broadphase.setVelocityPrediction(1.0f);
  filter.world = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setDebugDrawer(&debugLines);
  std::fill(std::begin(layerMasks), std::end(layerMasks), ~0u);
}

WorldImpl::~WorldImpl() {
  // Normally empty by now: the runtime destroys objects before its systems.
  for (auto& j : joints)
    if (j.constraint) world.removeConstraint(j.constraint.get());
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
    world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

// ---------------------------------------------------------------- registration

void WorldImpl::addCollider(Collider& c) {
  pending = true;
  if (!c.state_->registered) {
    c.state_->registered = true;
    colliders.push_back(&c);
  }
  c.state_->built = false;
  reresolve = true;
}

void WorldImpl::removeCollider(Collider& c) {
  pending = true;
  ColliderState& s = *c.state_;
  if (!s.registered) return;
  contacts.forget(c);
  detachCollider(c);
  s.body = nullptr;
  s.registered = false;
  s.built = false;
  s.shape.reset();
  s.mesh.reset();
  s.tree.reset();
  colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
}

void WorldImpl::colliderChanged(Collider& c) {
  pending = true;
  if (!c.state_->registered) return;
  detachCollider(c);
  c.state_->built = false;
  reresolve = true;
}

void WorldImpl::addBody(Rigidbody& rb) {
  pending = true;
  jointsDirty = true;
  BodyState& s = *rb.state_;
  if (!s.registered) {
    s.registered = true;
    bodies.push_back(&rb);
  }
  s.dirty = true;
  bodiesUnsorted = true;
  reresolve = true;
}

void WorldImpl::removeBody(Rigidbody& rb) {
  pending = true;
  jointsDirty = true;
  BodyState& s = *rb.state_;
  if (!s.registered) return;
  takeBodyOut(rb);
  // Its colliders become static (or join a body further up) at the next sync.
  for (Collider* c : s.children) {
    c->state_->inCompound = false;
    c->state_->body = nullptr;
    c->state_->built = false;
  }
  for (Collider* c : colliders)
    if (c->state_->body == &rb) {
      detachCollider(*c);
      c->state_->body = nullptr;
      c->state_->built = false;
    }
  s.children.clear();
  s.compound.reset();
  s.body.reset();
  s.registered = false;
  bodies.erase(std::remove(bodies.begin(), bodies.end(), &rb), bodies.end());
  reresolve = true;
}

void WorldImpl::bodyChanged(Rigidbody& rb) {
  pending = true;
  jointsDirty = true;
  if (!rb.state_->registered) return;
  takeBodyOut(rb);
  rb.state_->dirty = true;
  // A concave mesh becomes its hull on a dynamic body, and the mesh again when kinematic.
  std::vector<Collider*> children = rb.state_->children;
  for (Collider* c : children)
    if (!c->usableOnDynamicBody() && c->state_->mustBeConvex != !rb.isKinematic()) colliderChanged(*c);
}

// ---------------------------------------------------------------- building

Rigidbody* WorldImpl::findBody(Collider& c) const {
  for (Transform* t = &c.transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
      if (rb->state_->registered) return rb;
  return nullptr;
}

void WorldImpl::detachCollider(Collider& c) {
  pending = true;
  ColliderState& s = *c.state_;
  if (s.inCompound && s.body) {
    BodyState& b = *s.body->state_;
    takeBodyOut(*s.body);
    b.children.erase(std::remove(b.children.begin(), b.children.end(), &c), b.children.end());
    b.dirty = true;
    s.inCompound = false;
  }
  if (s.object) {
    wakeTouching(s.object.get());
    world.removeCollisionObject(s.object.get());
    s.object.reset();
  }
}

void WorldImpl::buildCollider(Collider& c) {
  ColliderState& s = *c.state_;
  s.built = true;
  bool onDynamic = s.body && !s.body->isKinematic();
  s.mustBeConvex = onDynamic && !c.usableOnDynamicBody();
  if (s.mustBeConvex)
    log::warn("physics: concave mesh collider on dynamic body '{}' uses its convex hull",
              s.body->gameObject().name());
  s.shape.reset();
  s.mesh.reset();
  s.tree.reset();
  s.builtScale = absScale(c.transform());
  c.buildShape(s, s.builtScale);
  if (!s.shape) return;  // the collider reported why
  s.shape->setUserPointer(&c);
  if (s.body && !c.isTrigger()) {
    BodyState& b = *s.body->state_;
    takeBodyOut(*s.body);
    b.children.push_back(&c);
    b.dirty = true;
    s.inCompound = true;
    return;
  }
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setWorldTransform(colliderPose(c, c.localCenter()));
  s.object->setUserIndex(kColliderObject);
  s.object->setUserPointer(&c);
  int flags = s.object->getCollisionFlags();
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!s.body) flags |= btCollisionObject::CF_STATIC_OBJECT;
  s.object->setCollisionFlags(flags);
  // Solid static geometry sleeps, as Bullet's own static bodies do, so resting bodies cost
  // nothing against it; triggers and colliders riding on bodies stay awake.
  s.object->setActivationState(!s.body && !c.isTrigger() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  s.syncedMatrix = c.transform().localToWorldMatrix();
  world.addCollisionObject(s.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void WorldImpl::takeBodyOut(Rigidbody& rb) {
  pending = true;
  jointsDirty = true;
  BodyState& s = *rb.state_;
  for (auto& j : joints)
    if (j.constraint && (j.a.get() == &rb || j.b.get() == &rb)) {
      world.removeConstraint(j.constraint.get());
      j.constraint.reset();
    }
  if (!s.inWorld) return;
  if (!rb.isKinematic()) {
    s.velocity = toVec3(s.body->getLinearVelocity());
    s.angularVelocity = toVec3(s.body->getAngularVelocity());
  }
  wakeTouching(s.body.get());
  world.removeRigidBody(s.body.get());
  s.inWorld = false;
  s.dirty = true;
}

void WorldImpl::rebuildBody(Rigidbody& rb) {
  BodyState& s = *rb.state_;
  takeBodyOut(rb);
  s.dirty = false;
  s.body.reset();
  s.compound.reset();
  s.placeholder.reset();
  s.depth = depthOf(rb.transform());

  const Transform& t = rb.transform();
  Vec3 bodyPos = t.position();
  Quat bodyRot = t.rotation();
  btTransform bodyPose = toBt(bodyPos, bodyRot);
  btTransform toBody = bodyPose.inverse();

  // Children relative to the object, and a centre of mass weighted by rough volume.
  std::vector<btTransform> local;
  btVector3 weighted(0, 0, 0);
  btScalar totalWeight = 0;
  for (Collider* c : s.children) {
    btTransform rel = toBody * colliderPose(*c, c->localCenter());
    local.push_back(rel);
    btVector3 lo, hi;
    c->state_->shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    btScalar w = std::max(e.x() * e.y() * e.z(), btScalar(1e-6));
    weighted += rel.getOrigin() * w;
    totalWeight += w;
  }
  btVector3 com = totalWeight > 0 ? weighted / totalWeight : btVector3(0, 0, 0);
  s.comOffset = toVec3(com);
  float mass = rb.isKinematic() ? 0.0f : rb.mass();
  btVector3 inertia(0, 0, 0);
  btCollisionShape* shape = nullptr;
  if (s.children.empty()) {
    // Still a body (it falls, carries its triggers, takes forces) but touches nothing;
    // it turns like a small ball.
    s.placeholder = std::make_unique<btEmptyShape>();
    shape = s.placeholder.get();
    inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.1f * 0.1f);
  } else if (s.children.size() == 1 && std::fabs(local[0].getRotation().w()) > 1.0f - 1e-6f) {
    // One shape on the body's own axes needs no compound: cheaper, and Bullet only sweeps
    // convex shapes for continuous collision.
    shape = s.children[0]->state_->shape.get();
    if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
  } else {
    s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.children.size()));
    for (std::size_t i = 0; i < s.children.size(); ++i) {
      btTransform shifted = local[i];
      shifted.setOrigin(shifted.getOrigin() - com);
      s.compound->addChildShape(shifted, s.children[i]->state_->shape.get());
    }
    if (mass > 0.0f) s.compound->calculateLocalInertia(mass, inertia);
    shape = s.compound.get();
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_linearDamping = rb.drag();
  info.m_angularDamping = rb.angularDrag();
  info.m_linearSleepingThreshold = rb.linearSleepThreshold();
  info.m_angularSleepingThreshold = rb.angularSleepThreshold();
  s.body = std::make_unique<btRigidBody>(info);
  btTransform pose(bodyPose.getBasis(), bodyPose * com);
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  s.body->setUserIndex(kBodyObject);
  s.body->setUserPointer(&rb);
  if (rb.isKinematic()) {
    s.body->setCollisionFlags(s.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    s.body->setActivationState(DISABLE_DEACTIVATION);
  }
  world.addRigidBody(s.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  if (!rb.useGravity()) {
    s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    s.body->setGravity(btVector3(0, 0, 0));
  }
  if (!rb.isKinematic()) {
    s.body->setLinearVelocity(toBt(s.velocity));
    s.body->setAngularVelocity(toBt(s.angularVelocity));
  }
  s.inWorld = true;
  applyContinuous(rb);
  s.writtenPosition = s.previousPosition = s.currentPosition = bodyPos;
  s.writtenRotation = s.previousRotation = s.currentRotation = bodyRot;
}

void WorldImpl::createJoints() {
  // Most steps nothing changed: a crowd's ragdolls hold hundreds of joints, idle while
  // their soldiers live.
  if (!jointsDirty) return;
  jointsDirty = false;
  joints.erase(std::remove_if(joints.begin(), joints.end(), [](const JointRecord& j) { return !j.a || !j.b; }),
               joints.end());
  for (JointRecord& j : joints) {
    if (j.constraint) continue;
    BodyState& a = *j.a->state_;
    BodyState& b = *j.b->state_;
    if (!a.inWorld || !b.inWorld) continue;
    // Two kinematic bodies follow their transforms anyway; a joint would only cost time.
    if (j.a->isKinematic() && j.b->isKinematic()) continue;
    // Frames are kept relative to the objects; Bullet wants them relative to the centre of mass.
    btTransform fa = j.frameA, fb = j.frameB;
    fa.setOrigin(fa.getOrigin() - toBt(a.comOffset));
    fb.setOrigin(fb.getOrigin() - toBt(b.comOffset));
    if (j.kind == JointRecord::Kind::ConeTwist) {
      auto cone = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, fa, fb);
      cone->setLimit(j.limits[0], j.limits[1], j.limits[2]);
      j.constraint = std::move(cone);
    } else {
      auto hinge = std::make_unique<btHingeConstraint>(*a.body, *b.body, fa, fb);
      // A low relaxation keeps a limb from rebounding through its stop (knees bending forward).
      hinge->setLimit(j.limits[0], j.limits[1], 0.9f, 0.3f, 0.3f);
      j.constraint = std::move(hinge);
    }
    world.addConstraint(j.constraint.get(), true);
  }
}

void WorldImpl::checkParent(Collider& c) {
  if (c.transform().parent() == c.state_->parentSeen) return;
  c.state_->parentSeen = c.transform().parent();
  reresolve = true;
  pending = true;
}

void WorldImpl::sync() {
  if (!pending) return;
  if (reresolve) {
    reresolve = false;
    for (Collider* c : colliders) {
      Rigidbody* want = findBody(*c);
      if (want != c->state_->body) {
        detachCollider(*c);
        c->state_->body = want;
        c->state_->built = false;
      }
    }
  }
  for (Collider* c : colliders)
    if (!c->state_->built) buildCollider(*c);
  if (bodiesUnsorted) {
    bodiesUnsorted = false;
    for (Rigidbody* rb : bodies) rb->state_->depth = depthOf(rb->transform());
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](Rigidbody* x, Rigidbody* y) { return x->state_->depth < y->state_->depth; });
  }
  for (Rigidbody* rb : bodies)
    if (rb->state_->dirty) rebuildBody(*rb);
  createJoints();
  if (filterChanged) refilter();
  pending = false;
}

void WorldImpl::refilter() {
  filterChanged = false;
  btOverlappingPairCache* cache = world.getPairCache();
  std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> drop;
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i)
    if (!filter.needBroadphaseCollision(pairs[i].m_pProxy0, pairs[i].m_pProxy1))
      drop.emplace_back(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
  for (auto& [p0, p1] : drop) {
    // What rested on the other side must fall now, asleep or not.
    for (btBroadphaseProxy* p : {p0, p1}) {
      auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
      if (!o->isStaticOrKinematicObject()) o->activate(true);
    }
    cache->removeOverlappingPair(p0, p1, &dispatcher);
  }
  if (filterLoosened) {
    // Pairs that were filtered out before only come back when their proxies are re-inserted.
    filterLoosened = false;
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
      btCollisionObject* o = world.getCollisionObjectArray()[i];
      if (!o->isStaticObject()) world.refreshBroadphaseProxy(o);
    }
  }
}

// ---------------------------------------------------------------- stepping

void WorldImpl::pushPoses() {
  for (Collider* c : colliders) {
    ColliderState& s = *c->state_;
    if (!s.object) continue;
    const Mat4& m = c->transform().localToWorldMatrix();
    if (m == s.syncedMatrix) continue;
    if (absScale(c->transform()) != s.builtScale) {
      detachCollider(*c);
      buildCollider(*c);
      continue;
    }
    s.syncedMatrix = m;
    s.object->setWorldTransform(colliderPose(*c, c->localCenter()));
    world.updateSingleAabb(s.object.get());
    wakeTouching(s.object.get());
  }
  for (Rigidbody* rb : bodies) {
    BodyState& s = *rb->state_;
    if (!s.inWorld) continue;
    const Transform& t = rb->transform();
    if (rb->isKinematic() && !s.compound) {
      // A kinematic body left where it was sleeps, so Bullet neither refreshes its box nor
      // works out a velocity for it (a crowd's animated hit zones, most of them far away
      // and posed on fewer frames); it wakes as soon as its object moves.
      const Mat4& m = t.localToWorldMatrix();
      if (m == s.syncedMatrix) {
        if (s.body->getActivationState() != ISLAND_SLEEPING) {
          s.body->setLinearVelocity(btVector3(0, 0, 0));
          s.body->setAngularVelocity(btVector3(0, 0, 0));
          s.body->forceActivationState(ISLAND_SLEEPING);
        }
        continue;
      }
      s.syncedMatrix = m;
      if (s.body->getActivationState() == ISLAND_SLEEPING) s.body->forceActivationState(DISABLE_DEACTIVATION);
    }
    Vec3 p = t.position();
    Quat r = t.rotation();
    if (s.compound) followChildren(*rb);
    if (rb->isKinematic()) {
      // Bullet works out the kinematic velocity from the last pose to this one.
      btTransform pose = toBt(p, r);
      s.body->setWorldTransform(btTransform(pose.getBasis(), pose * toBt(s.comOffset)));
    } else if (!nearlySame(p, s.writtenPosition, r, s.writtenRotation)) {
      // Game code moved the object: the body jumps there and keeps its velocity.
      btTransform pose = toBt(p, r);
      btTransform bodyPose(pose.getBasis(), pose * toBt(s.comOffset));
      s.body->setWorldTransform(bodyPose);
      s.body->setInterpolationWorldTransform(bodyPose);
      s.body->activate(true);
      s.writtenPosition = s.previousPosition = s.currentPosition = p;
      s.writtenRotation = s.previousRotation = s.currentRotation = r;
    }
  }
}

void WorldImpl::followChildren(Rigidbody& rb) {
  // Child colliders the game animates (a turret, a door) move within the compound.
  BodyState& s = *rb.state_;
  btTransform toBody = toBt(rb.transform().position(), rb.transform().rotation()).inverse();
  bool moved = false;
  for (std::size_t i = 0; i < s.children.size(); ++i) {
    Collider& c = *s.children[i];
    btTransform rel = toBody * colliderPose(c, c.localCenter());
    rel.setOrigin(rel.getOrigin() - toBt(s.comOffset));
    const btTransform& was = s.compound->getChildTransform(static_cast<int>(i));
    if ((rel.getOrigin() - was.getOrigin()).length2() < 1e-8f &&
        std::fabs(rel.getRotation().dot(was.getRotation())) > 1.0f - 1e-6f)
      continue;
    s.compound->updateChildTransform(static_cast<int>(i), rel, false);
    moved = true;
  }
  if (moved) {
    s.compound->recalculateLocalAabb();
    if (s.body->getBroadphaseHandle()) world.updateSingleAabb(s.body.get());
  }
}

void WorldImpl::writeBack() {
  for (Rigidbody* rb : bodies) {
    BodyState& s = *rb->state_;
    if (!s.inWorld || rb->isKinematic()) continue;
    if (!s.body->isActive()) {
      // Asleep: nothing to write, and interpolation settles on the last pose.
      s.previousPosition = s.currentPosition;
      s.previousRotation = s.currentRotation;
      continue;
    }
    const btTransform& pose = s.body->getWorldTransform();
    Vec3 p = toVec3(pose * (-toBt(s.comOffset)));
    Quat r = toQuat(pose.getRotation());
    s.previousPosition = s.currentPosition;
    s.previousRotation = s.currentRotation;
    s.currentPosition = p;
    s.currentRotation = r;
    rb->transform().setPositionAndRotation(p, r);
    // Read back what the transform holds: under a parent it is rounded through the
    // parent's inverse, and comparing against the raw value would look like a teleport.
    s.writtenPosition = rb->transform().position();
    s.writtenRotation = rb->transform().rotation();
  }
}

void WorldImpl::step(float dt) {
  // Once a step, the full pass: reparented colliders and joints whose bodies died.
  for (Collider* c : colliders) {
    checkParent(*c);
    int layer = c->gameObject().layer();
    if (layer != c->state_->layerSeen) {
      // Pairs made under the old layer are filtered again.
      if (c->state_->layerSeen >= 0) filterChanged = filterLoosened = true;
      c->state_->layerSeen = layer;
    }
  }
  pending = true;
  sync();
  pushPoses();
  for (Rigidbody* rb : bodies)
    if (rb->state_->inWorld) rb->state_->contactVelocity = toVec3(rb->state_->body->getLinearVelocity());
  world.stepSimulation(dt, 0, dt);
  for (Rigidbody* rb : bodies) {
    BodyState& s = *rb->state_;
    if (!s.inWorld) continue;
    if (rb->isKinematic()) {
      // Bullet works a kinematic body's velocity out during the step.
      s.contactVelocity = toVec3(s.body->getLinearVelocity());
      continue;
    }
    btVector3 w = s.body->getAngularVelocity();
    float limit = rb->maxAngularVelocity();
    if (w.length() > limit) s.body->setAngularVelocity(w * (limit / w.length()));
  }
  writeBack();
  contacts.update(*this);
}

void WorldImpl::interpolate() {
  const Time& time = runtime.time();
  float fixed = time.fixedDeltaTime();
  float alpha = static_cast<float>((time.time() - time.fixedTime()) / fixed);
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  for (Rigidbody* rb : bodies) {
    BodyState& s = *rb->state_;
    if (!s.inWorld || rb->isKinematic() || !rb->interpolate()) continue;
    Vec3 p = glm::mix(s.previousPosition, s.currentPosition, alpha);
    Quat r = glm::slerp(s.previousRotation, s.currentRotation, alpha);
    rb->transform().setPositionAndRotation(p, r);
    // Read back what the transform holds: under a parent it is rounded through the
    // parent's inverse, and comparing against the raw value would look like a teleport.
    s.writtenPosition = rb->transform().position();
    s.writtenRotation = rb->transform().rotation();
  }
}

// ---------------------------------------------------------------- filtering

Rigidbody* WorldImpl::bodyOf(const btCollisionObject* o) const {
  if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer())->state_->body;
  return nullptr;
}

Collider* WorldImpl::colliderOf(const btCollisionObject* o, int child) const {
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  const auto& children = static_cast<Rigidbody*>(o->getUserPointer())->state_->children;
  if (children.empty()) return nullptr;
  if (child < 0 || child >= static_cast<int>(children.size())) return children.front();
  return children[child];
}

bool WorldImpl::collidersMayCollide(const Collider& a, const Collider& b) const {
  int la = a.gameObject().layer() & 31, lb = b.gameObject().layer() & 31;
  if (!(layerMasks[la] & (1u << lb))) return false;
  if (!ignoredPairs.empty()) {
    uint64_t ka = handleKey(a), kb = handleKey(b);
    if (ignoredPairs.count({std::min(ka, kb), std::max(ka, kb)})) return false;
  }
  return true;
}

bool WorldImpl::objectsMayCollide(const btCollisionObject* a, const btCollisionObject* b) const {
  if (!a->getUserPointer() || !b->getUserPointer()) return true;  // query objects
  Rigidbody* ra = bodyOf(a);
  Rigidbody* rb = bodyOf(b);
  if (ra && ra == rb) return false;
  bool triggerA = !a->hasContactResponse(), triggerB = !b->hasContactResponse();
  if (triggerA && triggerB) return false;
  bool movingA = a->getUserIndex() == kBodyObject && !a->isStaticOrKinematicObject();
  bool movingB = b->getUserIndex() == kBodyObject && !b->isStaticOrKinematicObject();
  if (triggerA || triggerB) {
    if (!ra && !rb) return false;  // a trigger needs a body on one side to report anything
  } else if (!movingA && !movingB) {
    return false;  // static and kinematic things never push each other
  }
  auto single = [](const btCollisionObject* o) -> const Collider* {
    if (o->getUserIndex() == kColliderObject) return static_cast<const Collider*>(o->getUserPointer());
    const auto& children = static_cast<Rigidbody*>(o->getUserPointer())->state_->children;
    return children.size() == 1 ? children.front() : nullptr;
  };
  const Collider* sa = single(a);
  const Collider* sb = single(b);
  if (sa && sb) return collidersMayCollide(*sa, *sb);
  // Compound bodies: the pair collides if any two of their colliders may.
  auto collidersIn = [this](const btCollisionObject* o, std::vector<const Collider*>& out) {
    if (o->getUserIndex() == kColliderObject) out.push_back(static_cast<const Collider*>(o->getUserPointer()));
    else
      for (Collider* c : static_cast<Rigidbody*>(o->getUserPointer())->state_->children) out.push_back(c);
  };
  std::vector<const Collider*> ca, cb;
  collidersIn(a, ca);
  collidersIn(b, cb);
  for (const Collider* x : ca)
    for (const Collider* y : cb)
      if (collidersMayCollide(*x, *y)) return true;
  return false;
}

void WorldImpl::wakeTouching(const btCollisionObject* object) {
  // The broadphase's pairs, not the dispatcher's manifolds: a manifold can outlive an object
  // taken out earlier in the same teardown, while a pair goes with its object's proxy.
  const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
  if (!proxy) return;
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& pair = pairs[i];
    const btBroadphaseProxy* near = pair.m_pProxy0 == proxy ? pair.m_pProxy1 : pair.m_pProxy1 == proxy ? pair.m_pProxy0 : nullptr;
    if (!near) continue;
    auto* other = static_cast<btCollisionObject*>(near->m_clientObject);
    if (other && !other->isStaticOrKinematicObject()) other->activate(true);
  }
}

void WorldImpl::forgetIgnoredPairs(const Collider& c) {
  uint64_t k = handleKey(c);
  std::erase_if(ignoredPairs, [k](const std::pair<uint64_t, uint64_t>& p) { return p.first == k || p.second == k; });
}

void WorldImpl::applyContinuous(Rigidbody& rb) {
  btRigidBody& body = *rb.state_->body;
  if (!rb.continuousCollision()) {
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
    return;
  }
  btVector3 lo, hi;
  body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 e = hi - lo;
  btScalar smallest = std::max(btScalar(0.01), std::min({e.x(), e.y(), e.z()}));
  body.setCcdMotionThreshold(smallest * 0.5f);
  body.setCcdSweptSphereRadius(smallest * 0.4f);
}

Rigidbody* WorldImpl::attachedBody(const Collider& c) { return c.state_->body; }

Vec3 WorldImpl::bodyVelocity(const Rigidbody* rb) {
  if (!rb) return Vec3(0.0f);
  const BodyState& s = *rb->state_;
  return s.inWorld ? s.contactVelocity : s.velocity;
}

bool WorldImpl::queryAccepts(const Collider* c, uint32_t layerMask, QueryTriggers triggers) const {
  if (!c) return false;
  if (c->isTrigger() && triggers == QueryTriggers::Ignore) return false;
  return (layerMask >> (c->gameObject().layer() & 31)) & 1u;
}

bool WorldImpl::queryMayAccept(const btCollisionObject* o, uint32_t layerMask, QueryTriggers triggers) const {
  if (o->getUserIndex() == kColliderObject) return queryAccepts(colliderOf(o, -1), layerMask, triggers);
  if (o->getUserIndex() != kBodyObject) return true;
  const auto& children = static_cast<Rigidbody*>(o->getUserPointer())->state_->children;
  return std::any_of(children.begin(), children.end(),
                     [&](const Collider* c) { return queryAccepts(c, layerMask, triggers); });
}

}  // namespace rl
