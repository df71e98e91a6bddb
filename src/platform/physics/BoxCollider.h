/*
 * Holds the box's dimensions and asks the base class for a rebuild when a setter changes them. The
 * default is a unit cube on the object's origin.
 */
#pragma once
// An oriented box: size in local units, centred on `center`.
#include "platform/physics/Collider.h"

namespace rl {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0.0f)) : center_(center), size_(size) {}

  const Vec3& center() const { return center_; }
  // The value is stored before `shapeChanged`, so a rebuild reads the new one.
  void setCenter(const Vec3& c) { center_ = c; shapeChanged(); }
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& s) { size_ = s; shapeChanged(); }

 protected:
  Vec3 localCenter() const override { return center_; }
  void buildShape(ColliderState& state, const Vec3& scale) const override;
  void appendTriangles(TriangleSoup& out) const override;

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

}  // namespace rl
