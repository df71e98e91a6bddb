#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/WorldImpl.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cmath>

namespace rl {

namespace {
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void MeshCollider::buildShape(ColliderState& state, const Vec3& scale) const {
  const auto& v = mesh_.vertices;
  const auto& idx = mesh_.indices;
  std::size_t skipped = 0;
  auto mesh = std::make_unique<btTriangleMesh>();
  auto hull = std::make_unique<btConvexHullShape>();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size() || !finite(v[idx[i]]) ||
        !finite(v[idx[i + 1]]) || !finite(v[idx[i + 2]])) {
      ++skipped;
      continue;
    }
    btVector3 a = toBt(v[idx[i]] * scale), b = toBt(v[idx[i + 1]] * scale), c = toBt(v[idx[i + 2]] * scale);
    // No duplicate search: it is quadratic in the vertex count, and a terrain has tens of
    // thousands of vertices.
    mesh->addTriangle(a, b, c, false);
    hull->addPoint(a, false);
    hull->addPoint(b, false);
    hull->addPoint(c, false);
  }
  if (skipped || idx.size() % 3)
    log::warn("physics: mesh collider on '{}' skipped {} broken triangles (bad index or value)",
              gameObject().name(), skipped + (idx.size() % 3 ? 1 : 0));
  if (mesh->getNumTriangles() == 0) {
    log::warn("physics: mesh collider on '{}' has no usable triangles; it collides with nothing",
              gameObject().name());
    return;
  }
  if (convex_ || state.mustBeConvex) {
    hull->recalcLocalAabb();
    state.shape = std::move(hull);
    return;
  }
  state.mesh = std::move(mesh);
  state.shape = std::make_unique<btBvhTriangleMeshShape>(state.mesh.get(), true);
}

void MeshCollider::appendTriangles(TriangleSoup& out) const {
  const Mat4& m = transform().localToWorldMatrix();
  const auto& v = mesh_.vertices;
  const auto& idx = mesh_.indices;
  auto world = [&](uint32_t i) { return Vec3(m * Vec4(v[i], 1.0f)); };
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    out.addTriangle(world(idx[i]), world(idx[i + 1]), world(idx[i + 2]));
  }
}

}  // namespace rl
