#pragma once
// A sphere of `radius` around `center`; a non-uniform scale uses its largest axis.
#include "platform/physics/Collider.h"

namespace rl {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vec3& center = Vec3(0.0f)) : center_(center), radius_(radius) {}

  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c) { center_ = c; shapeChanged(); }
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r; shapeChanged(); }

 protected:
  Vec3 localCenter() const override { return center_; }
  void buildShape(ColliderState& state, const Vec3& scale) const override;
  void appendTriangles(TriangleSoup& out) const override;

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace rl
