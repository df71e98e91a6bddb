/*
 * Builds a capsule as a Bullet shape and as navigation triangles. `buildShape` and
 * `appendTriangles` both take their numbers from `scaledDimensions`, so the two agree on axis,
 * radius and length.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ShapeMesh.h"
#include "platform/physics/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace rl {

// The radius follows the larger of the two scales across the axis, so the capsule stays round.
// With radius 0.5, height 2, axis y and scale (1, 2, 3), the radius is 1.5, the length 4 and
// `halfSpan` 2 - 1.5 = 0.5.
void CapsuleCollider::scaledDimensions(const Vec3& scale, float& radius, float& halfSpan, int& axis) const {
  axis = std::clamp(direction_, 0, 2);
  Vec3 s = glm::abs(scale);
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  radius = std::max(std::fabs(radius_) * across, 0.001f);
  float length = std::fabs(height_) * s[axis];
  // A height shorter than both caps together gives 0, which makes the capsule a sphere.
  halfSpan = std::max(0.0f, length * 0.5f - radius);
}

void CapsuleCollider::buildShape(ColliderState& state, const Vec3& scale) const {
  if (direction_ < 0 || direction_ > 2)
    log::warn("physics: capsule collider on '{}' has direction {}; must be 0, 1 or 2", gameObject().name(),
              direction_);
  if (radius_ < 0.0f || height_ < 0.0f)
    log::warn("physics: capsule collider on '{}' has a negative size; using absolute values", gameObject().name());
  float radius, halfSpan;
  int axis;
  scaledDimensions(scale, radius, halfSpan, axis);
  switch (axis) {
    // Bullet's height is the distance between the cap centres, without the caps, hence twice
    // `halfSpan`.
    case 0: state.shape = std::make_unique<btCapsuleShapeX>(radius, 2.0f * halfSpan); break;
    case 2: state.shape = std::make_unique<btCapsuleShapeZ>(radius, 2.0f * halfSpan); break;
    default: state.shape = std::make_unique<btCapsuleShape>(radius, 2.0f * halfSpan); break;
  }
}

void CapsuleCollider::appendTriangles(TriangleSoup& out) const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Quat r = t.rotation();
  float radius, halfSpan;
  int axis;
  scaledDimensions(scale, radius, halfSpan, axis);
  shapemesh::capsule(out, t.position() + r * (center_ * scale), r, axis, radius, halfSpan);
}

}  // namespace rl
