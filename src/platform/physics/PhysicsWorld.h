#pragma once
// The physics scene: a Bullet dynamics world stepped once per fixed step, contact and
// trigger callbacks delivered to both objects afterwards, the layer collision matrix,
// ray/sphere casts and overlaps, joints, debug lines and the static geometry for the
// navigation mesh. Reach it with runtime.system<PhysicsWorld>().
#include "platform/core/EngineSystem.h"
#include "platform/core/Geometry.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace rl {

class Runtime;
struct WorldImpl;

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  // Physics steps before the systems that read poses (audio, renderer).
  int order() const override { return -100; }
  void fixedStep(float dt) override;
  void afterFixedSteps() override;

  Vec3 gravity() const;
  void setGravity(const Vec3& g);

  // --- collision filtering ---
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool getIgnoreLayerCollision(int layerA, int layerB) const;
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool getIgnoreCollision(const Collider& a, const Collider& b) const;

  // --- queries (layerMask bit n = layer n) ---
  // Queries see colliders added, removed or resized since the last step at once; moved
  // transforms are picked up at the next fixed step, as the bodies are.
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                    uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
  std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
  std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents,
                                    const Quat& rotation = kIdentityRotation, uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore);

  // --- joints between two bodies, anchored where the bodies stand now ---
  // Cone-twist: the frame's x axis is the twist axis; swing limits about its y and z.
  int addConeTwistJoint(Rigidbody& parent, Rigidbody& child, const Vec3& worldPivot, const Quat& worldFrame,
                        float swingYDegrees, float swingZDegrees, float twistDegrees);
  // Hinge about a world axis, limits in degrees.
  int addHingeJoint(Rigidbody& parent, Rigidbody& child, const Vec3& worldPivot, const Vec3& worldAxis,
                    float lowDegrees, float highDegrees);
  void removeJoint(int jointId);
  std::size_t jointCount() const;
  // Joints whose Bullet constraint is in the world right now.
  std::size_t activeJointCount() const;

  // --- debug and tools ---
  void setDebugDraw(bool enabled);
  bool debugDraw() const;
  // Appends the wireframe of the world as it stands (nothing while debug drawing is off).
  void collectDebugLines(std::vector<DebugLine>& out);
  // World-space triangles of every static, solid collider on the given layers.
  void collectStaticGeometry(TriangleSoup& out, uint32_t layerMask = kAllLayers);
  // Collision objects Bullet holds right now (bodies, static colliders, triggers).
  std::size_t objectCount() const;
  // Collider pairs told to ignore each other that are still alive.
  std::size_t ignoredPairCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  std::unique_ptr<WorldImpl> impl_;
};

}  // namespace rl
