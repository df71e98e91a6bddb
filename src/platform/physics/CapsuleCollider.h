#pragma once
// A capsule along a local axis (0 = x, 1 = y, 2 = z); `height` is the full length,
// end caps included.
#include "platform/physics/Collider.h"

namespace rl {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1, const Vec3& center = Vec3(0.0f))
      : center_(center), radius_(radius), height_(height), direction_(direction) {}

  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c) { center_ = c; shapeChanged(); }
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r; shapeChanged(); }
  float height() const { return height_; }
  void setHeight(float h) { height_ = h; shapeChanged(); }
  int direction() const { return direction_; }
  void setDirection(int axis) { direction_ = axis; shapeChanged(); }

 protected:
  Vec3 localCenter() const override { return center_; }
  void buildShape(ColliderState& state, const Vec3& scale) const override;
  void appendTriangles(TriangleSoup& out) const override;

 private:
  // Radius and half the distance between the cap centres after scale; axis clamped to 0..2.
  void scaledDimensions(const Vec3& scale, float& radius, float& halfSpan, int& axis) const;

  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace rl
