#pragma once
// A triangle mesh in the object's local space. Concave meshes are for static or kinematic
// objects; with `convex` set the mesh's hull is used and it may move with a dynamic body.
#include "platform/physics/Collider.h"

namespace rl {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(TriangleSoup mesh, bool convex = false) : mesh_(std::move(mesh)), convex_(convex) {}

  const TriangleSoup& mesh() const { return mesh_; }
  void setMesh(TriangleSoup mesh) { mesh_ = std::move(mesh); shapeChanged(); }
  bool convex() const { return convex_; }
  void setConvex(bool convex) { convex_ = convex; shapeChanged(); }

 protected:
  void buildShape(ColliderState& state, const Vec3& scale) const override;
  void appendTriangles(TriangleSoup& out) const override;
  bool usableOnDynamicBody() const override { return convex_; }

 private:
  TriangleSoup mesh_;
  bool convex_ = false;
};

}  // namespace rl
