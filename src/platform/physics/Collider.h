#pragma once
// Base of every collider. A collider with a Rigidbody on its object (or a parent) joins
// that body as part of its compound shape; without one it is static level geometry.
// Triggers report overlaps and never push anything.
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Math.h"

#include <memory>

namespace rl {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;
struct WorldImpl;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  // The body this collider moves with, null for static colliders.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();
  // Subclasses call this when a size or offset changes so the shape is rebuilt.
  void shapeChanged();
  // Position offset of the shape in the object's local space (before scale).
  virtual Vec3 localCenter() const { return Vec3(0.0f); }
  // Creates the Bullet shape for a world scale (absolute values).
  virtual void buildShape(ColliderState& state, const Vec3& scale) const = 0;
  // World-space triangles approximating the shape, for the navigation mesh.
  virtual void appendTriangles(TriangleSoup& out) const = 0;
  // Mesh colliders that can't move with a dynamic body say so here.
  virtual bool usableOnDynamicBody() const { return true; }

 private:
  friend struct WorldImpl;
  friend class PhysicsWorld;

  std::unique_ptr<ColliderState> state_;
  PhysicsWorld* world_ = nullptr;
  bool trigger_ = false;
};

}  // namespace rl
