/*
 * Carries the public physics calls over to WorldImpl, which holds the Bullet world and the
 * engine's own lists of bodies, colliders, joints and ignored pairs. Filter changes and new joints
 * are only recorded here, together with flags that mark work as pending. Calls that read Bullet's
 * state, such as the object and constraint counts, run sync() first so that recorded changes are
 * counted. Gravity and joint removal act on the Bullet world directly.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

#include <algorithm>

namespace rl {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Guards both the array index and the shift 1u << layer, which is undefined for 32 or more. Layer
// 31 passes; 32 and -1 log a warning that names the calling method.
bool validLayer(int layer, const char* what) {
  if (layer >= 0 && layer < kLayerCount) return true;
  log::warn("physics: {} got layer {}; layers are 0..31", what, layer);
  return false;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<WorldImpl>(runtime)) {}
// Defined here because the header only forward-declares WorldImpl, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }
void PhysicsWorld::afterFixedSteps() { impl_->interpolate(); }

Vec3 PhysicsWorld::gravity() const { return toVec3(impl_->world.getGravity()); }
void PhysicsWorld::setGravity(const Vec3& g) {
  impl_->world.setGravity(toBt(g));
  // Bodies copy the world's gravity when added; refresh those already in.
  for (Rigidbody* rb : impl_->bodies)
    if (rb->state_->inWorld && rb->useGravity()) {
      rb->state_->body->setGravity(toBt(g));
      // A sleeping body is not integrated, so without this it would hang in place under the new
      // gravity.
      rb->state_->body->activate(true);
    }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (!validLayer(a, "ignoreLayerCollision") || !validLayer(b, "ignoreLayerCollision")) return;
  // The matrix is kept symmetric: ignoring layers 3 and 5 clears bit 5 in m[3] and bit 3 in m[5].
  // getIgnoreLayerCollision() reads one side only and relies on this.
  uint32_t* m = impl_->layerMasks;
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
    // Set only when a pair is allowed to collide again; adding a restriction raises filterChanged
    // alone.
    impl_->filterLoosened = true;
  }
  impl_->filterChanged = true;
  impl_->pending = true;
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
  // An invalid layer reads as "not ignored", after the warning.
  if (!validLayer(a, "getIgnoreLayerCollision") || !validLayer(b, "getIgnoreLayerCollision")) return false;
  return !(impl_->layerMasks[a] & (1u << b));
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  uint64_t ka = handleKey(a), kb = handleKey(b);
  // The smaller key goes first, so the order of the arguments does not matter: keys 9 and 4 are
  // stored as {4, 9} either way. getIgnoreCollision() must build its key the same way.
  std::pair<uint64_t, uint64_t> key{std::min(ka, kb), std::max(ka, kb)};
  if (ignore) {
    impl_->ignoredPairs.insert(key);
  } else {
    impl_->ignoredPairs.erase(key);
    impl_->filterLoosened = true;
  }
  impl_->filterChanged = true;
  impl_->pending = true;
}

bool PhysicsWorld::getIgnoreCollision(const Collider& a, const Collider& b) const {
  uint64_t ka = handleKey(a), kb = handleKey(b);
  return impl_->ignoredPairs.count({std::min(ka, kb), std::max(ka, kb)}) > 0;
}

// ---------------------------------------------------------------- joints

int PhysicsWorld::addConeTwistJoint(Rigidbody& parent, Rigidbody& child, const Vec3& worldPivot,
                                    const Quat& worldFrame, float swingY, float swingZ, float twist) {
  JointRecord j;
  j.id = impl_->nextJointId++;
  j.kind = JointRecord::Kind::ConeTwist;
  j.a = &parent;
  j.b = &child;
  btTransform frame = toBt(worldPivot, worldFrame);
  // The shared world frame is stored relative to each body. For an unrotated parent at (0, 1, 0)
  // and a pivot at (0, 1.5, 0), frameA's origin is (0, 0.5, 0). The poses come from the
  // transforms, so both objects must already stand in the joint's rest pose.
  j.frameA = toBt(parent.transform().position(), parent.transform().rotation()).inverse() * frame;
  j.frameB = toBt(child.transform().position(), child.transform().rotation()).inverse() * frame;
  // Bullet's cone-twist limit order: swing about z (span 1), swing about y (span 2), twist.
  j.limits[0] = swingZ * kDegToRad;
  j.limits[1] = swingY * kDegToRad;
  j.limits[2] = twist * kDegToRad;
  impl_->joints.push_back(std::move(j));
  impl_->pending = true;
  impl_->jointsDirty = true;
  return impl_->joints.back().id;
}

int PhysicsWorld::addHingeJoint(Rigidbody& parent, Rigidbody& child, const Vec3& worldPivot, const Vec3& worldAxis,
                                float lowDegrees, float highDegrees) {
  // An axis too short to normalize falls back to kRight.
  Vec3 axis = glm::length(worldAxis) > 1e-6f ? glm::normalize(worldAxis) : axis::kRight;
  // A frame whose z axis is the hinge axis, as Bullet's hinge expects.
  Vec3 helper = std::fabs(axis.y) < 0.9f ? axis::kUp : axis::kRight;
  // The helper only has to be clearly non-parallel to the axis; a cross product of near-parallel
  // vectors is close to zero and cannot be normalized. That is why it switches when the axis is
  // mostly vertical.
  Vec3 x = glm::normalize(glm::cross(helper, axis));
  Vec3 y = glm::cross(axis, x);
  // btMatrix3x3 takes its values row by row, so x, y and the hinge axis end up as the columns.
  btMatrix3x3 basis(x.x, y.x, axis.x, x.y, y.y, axis.y, x.z, y.z, axis.z);
  btTransform frame(basis, toBt(worldPivot));
  JointRecord j;
  j.id = impl_->nextJointId++;
  j.kind = JointRecord::Kind::Hinge;
  j.a = &parent;
  j.b = &child;
  j.frameA = toBt(parent.transform().position(), parent.transform().rotation()).inverse() * frame;
  j.frameB = toBt(child.transform().position(), child.transform().rotation()).inverse() * frame;
  // Limits given in the wrong order are swapped: 30 and -10 become about -0.175 and 0.524 radians.
  j.limits[0] = std::min(lowDegrees, highDegrees) * kDegToRad;
  j.limits[1] = std::max(lowDegrees, highDegrees) * kDegToRad;
  impl_->joints.push_back(std::move(j));
  impl_->pending = true;
  impl_->jointsDirty = true;
  return impl_->joints.back().id;
}

void PhysicsWorld::removeJoint(int id) {
  auto& joints = impl_->joints;
  auto it = std::find_if(joints.begin(), joints.end(), [id](const JointRecord& j) { return j.id == id; });
  if (it == joints.end()) return;
  // The constraint must leave the Bullet world before its record is erased, or the world would
  // keep a pointer to a destroyed object. An unknown id is ignored.
  if (it->constraint) impl_->world.removeConstraint(it->constraint.get());
  joints.erase(it);
}

std::size_t PhysicsWorld::jointCount() const {
  // A record that has lost one of its bodies is not counted, so this can be lower than the number
  // of records.
  return static_cast<std::size_t>(std::count_if(impl_->joints.begin(), impl_->joints.end(),
                                                [](const JointRecord& j) { return j.a && j.b; }));
}

std::size_t PhysicsWorld::activeJointCount() const {
  impl_->sync();
  return static_cast<std::size_t>(impl_->world.getNumConstraints());
}

// ---------------------------------------------------------------- tools

void PhysicsWorld::setDebugDraw(bool enabled) { impl_->debugEnabled = enabled; }
bool PhysicsWorld::debugDraw() const { return impl_->debugEnabled; }

void PhysicsWorld::collectDebugLines(std::vector<DebugLine>& out) {
  if (!impl_->debugEnabled) return;
  impl_->sync();
  impl_->debugLines.setTarget(&out);
  impl_->world.debugDrawWorld();
  // The target is the caller's vector, so it is cleared before returning to avoid keeping a
  // pointer past this call.
  impl_->debugLines.setTarget(nullptr);
}

void PhysicsWorld::collectStaticGeometry(TriangleSoup& out, uint32_t layerMask) {
  impl_->sync();
  for (Collider* c : impl_->colliders) {
    const ColliderState& s = *c->state_;
    // A collider attached to any rigidbody is left out, even a kinematic one, because it may move.
    if (s.body || c->isTrigger() || !s.shape) continue;
    // The & 31 keeps the shift in range. Layer 3 passes a mask of 8, since 8 >> 3 is 1.
    if (!((layerMask >> (c->gameObject().layer() & 31)) & 1u)) continue;
    c->appendTriangles(out);
  }
}

std::size_t PhysicsWorld::ignoredPairCount() const { return impl_->ignoredPairs.size(); }

std::size_t PhysicsWorld::objectCount() const {
  impl_->sync();
  return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

}  // namespace rl
