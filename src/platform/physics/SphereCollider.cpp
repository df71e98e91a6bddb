/*
 * Sizes a sphere by its largest scale axis, once as a Bullet shape for simulation and once as
 * coarse triangles.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ShapeMesh.h"
#include "platform/physics/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
float scaledRadius(float radius, const Vec3& scale) {
  Vec3 s = glm::abs(scale);
  // Radius 0.5 under scale (1, -3, 2) gives 1.5; the floor keeps a zero radius or scale from
  // collapsing the sphere.
  return std::max(std::fabs(radius) * std::max({s.x, s.y, s.z}), 0.001f);
}
}  // namespace

void SphereCollider::buildShape(ColliderState& state, const Vec3& scale) const {
  // Negated so that NaN is reported too; it then becomes 0.5 below.
  if (!(radius_ >= 0.0f))
    log::warn("physics: sphere collider on '{}' has radius {}; using its absolute value", gameObject().name(),
              radius_);
  state.shape = std::make_unique<btSphereShape>(scaledRadius(std::isfinite(radius_) ? radius_ : 0.5f, scale));
}

void SphereCollider::appendTriangles(TriangleSoup& out) const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Quat r = t.rotation();
  shapemesh::capsule(out, t.position() + r * (center_ * scale), r, 1, scaledRadius(radius_, scale), 0.0f);
}

}  // namespace rl
