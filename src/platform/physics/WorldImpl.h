#pragma once
// The Bullet side of the physics module: per-collider and per-body state and the world
// that owns the Bullet objects. Only the module's .cpp files include this.
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/DebugLineCollector.h"
#include "platform/physics/PhysicsTypes.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace rl {

class Collider;
class Rigidbody;
class Runtime;
class Transform;

// Tags stored in btCollisionObject::userIndex to tell what userPointer points at.
inline constexpr int kColliderObject = 1;
inline constexpr int kBodyObject = 2;

struct ColliderState {
  std::shared_ptr<btOptimizedBvh> tree;          // a concave mesh shape's tree, maybe shared
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;          // triangles behind a concave mesh shape
  std::unique_ptr<btCollisionObject> object;     // own object: static geometry or trigger
  Rigidbody* body = nullptr;                     // the body it moves with
  bool registered = false;
  bool built = false;
  bool inCompound = false;
  bool mustBeConvex = false;  // on a dynamic body
  Vec3 builtScale{1.0f};
  Mat4 syncedMatrix{0.0f};
  const Transform* parentSeen = nullptr;  // a new parent may mean a different body
  int layerSeen = -1;                     // a new layer may change what it collides with
};

struct BodyState {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // a body with no solid collider (yet)
  std::vector<Collider*> children;  // compound child i is children[i]
  Vec3 comOffset{0.0f};             // centre of mass in the object's frame
  bool registered = false;
  bool inWorld = false;
  bool dirty = true;
  int depth = 0;
  Vec3 velocity{0.0f};         // kept while the body is out of the world
  Vec3 contactVelocity{0.0f};  // velocity going into the last step, for contact reports
  Vec3 angularVelocity{0.0f};
  Mat4 syncedMatrix{0.0f};     // a kinematic body's object pose last given to Bullet
  Vec3 writtenPosition{0.0f};  // what we last put on the transform
  Quat writtenRotation{1, 0, 0, 0};
  Vec3 previousPosition{0.0f}, currentPosition{0.0f};
  Quat previousRotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0};
};

struct JointRecord {
  enum class Kind { ConeTwist, Hinge };
  int id = 0;
  Kind kind = Kind::ConeTwist;
  Ref<Rigidbody> a, b;
  // In each object's frame (not the centre of mass), taken from the pose the joint was
  // made in, so re-creating the constraint never lets the rest pose drift.
  btTransform frameA, frameB;
  float limits[3] = {0, 0, 0};  // radians: swing y, swing z, twist / hinge low, high
  std::unique_ptr<btTypedConstraint> constraint;
};

struct WorldImpl;

// Broadphase filter: layers, ignored pairs, trigger and static rules.
struct PairFilter : btOverlapFilterCallback {
  WorldImpl* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct WorldImpl {
  explicit WorldImpl(Runtime& runtime);
  ~WorldImpl();

  // Brings Bullet up to date with added, removed and changed colliders and bodies.
  void sync();
  // A collider whose parent changed may belong to another body now.
  void checkParent(Collider& c);
  void step(float dt);
  void interpolate();

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void bodyChanged(Rigidbody& rb);

  // Filtering.
  bool objectsMayCollide(const btCollisionObject* a, const btCollisionObject* b) const;
  bool collidersMayCollide(const Collider& a, const Collider& b) const;
  Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
  Rigidbody* bodyOf(const btCollisionObject* object) const;
  void refilter();
  void forgetIgnoredPairs(const Collider& c);
  // Bodies resting on something that moves or goes away must not stay asleep in the air.
  void wakeTouching(const btCollisionObject* object);

  // Read straight from the state, never syncing: safe while a collider is leaving.
  static Rigidbody* attachedBody(const Collider& c);
  static Vec3 bodyVelocity(const Rigidbody* rb);
  // Bullet's swept-sphere test, sized from the body's smallest extent.
  static void applyContinuous(Rigidbody& rb);

  // Queries share the layer and trigger test.
  bool queryAccepts(const Collider* c, uint32_t layerMask, QueryTriggers triggers) const;
  // Whether any collider of a Bullet object passes that test (a body's children may differ).
  bool queryMayAccept(const btCollisionObject* object, uint32_t layerMask, QueryTriggers triggers) const;

  Runtime& runtime;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  ContactTracker contacts;
  DebugLineCollector debugLines;
  bool debugEnabled = false;

  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;  // parents before children
  // Something was added, removed or changed since the last sync; queries skip the
  // full pass when nothing was.
  bool pending = true;
  // Bodies came, went or changed, or joints were added: the joints need another look.
  bool jointsDirty = true;
  bool reresolve = false;
  bool bodiesUnsorted = false;
  bool filterChanged = false;
  bool filterLoosened = false;
  uint32_t layerMasks[kLayerCount];
  std::set<std::pair<uint64_t, uint64_t>> ignoredPairs;
  std::vector<JointRecord> joints;
  int nextJointId = 1;

 private:
  Rigidbody* findBody(Collider& c) const;
  void detachCollider(Collider& c);
  void buildCollider(Collider& c);
  void rebuildBody(Rigidbody& rb);
  void takeBodyOut(Rigidbody& rb);
  void createJoints();
  void pushPoses();
  void followChildren(Rigidbody& rb);
  void writeBack();
};

uint64_t handleKey(const Collider& c);

}  // namespace rl
