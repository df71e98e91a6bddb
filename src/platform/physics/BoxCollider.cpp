/*
 * Turns the box's size and centre into a Bullet shape for physics and into world triangles for the
 * navigation mesh. Both paths take absolute sizes, so a negative size gives the same box as its
 * positive twin.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ShapeMesh.h"
#include "platform/physics/WorldImpl.h"

#include <cmath>

namespace rl {

void BoxCollider::buildShape(ColliderState& state, const Vec3& scale) const {
  Vec3 half = glm::abs(size_) * scale * 0.5f;
  if (size_.x < 0 || size_.y < 0 || size_.z < 0)
    log::warn("physics: box collider on '{}' has a negative size; using its absolute value", gameObject().name());
  // Keeps a flat box from having zero thickness: size (2, 0, 4) at scale 1 gives half extents (1,
  // 0.001, 2).
  half = glm::max(half, Vec3(0.001f));
  state.shape = std::make_unique<btBoxShape>(toBt(half));
}

void BoxCollider::appendTriangles(TriangleSoup& out) const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Quat r = t.rotation();
  shapemesh::box(out, t.position() + r * (center_ * scale), r, glm::abs(size_ * scale) * 0.5f);
}

}  // namespace rl
