/*
 * Builds a collision shape from a triangle list, either as a convex hull or as an exact triangle
 * mesh. `buildShape` filters broken triangles, then feeds the rest to one of the two forms and
 * stores the result in the collider's state. `appendTriangles` gives the navigation mesh the
 * source triangles in world space, even for a convex collider.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/TriangleBvhCache.h"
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
  // The state can force a hull even if the collider itself didn't ask for one.
  const bool convex = convex_ || state.mustBeConvex;
  auto mesh = std::make_unique<btTriangleMesh>();
  std::unique_ptr<btConvexHullShape> hull;
  if (convex) hull = std::make_unique<btConvexHullShape>();
  std::vector<float> corners;
  // Three floats per index: two triangles have 6 indices and need 18 floats.
  if (!convex) corners.reserve(idx.size() * 3);
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size() || !finite(v[idx[i]]) ||
        !finite(v[idx[i + 1]]) || !finite(v[idx[i + 2]])) {
      ++skipped;
      continue;
    }
    const Vec3 scaled[3] = {v[idx[i]] * scale, v[idx[i + 1]] * scale, v[idx[i + 2]] * scale};
    btVector3 a = toBt(scaled[0]), b = toBt(scaled[1]), c = toBt(scaled[2]);
    if (hull) {
      // `false` puts off the bounds update, which would otherwise run for every point;
      // `recalcLocalAabb` below does it once and can't be left out.
      hull->addPoint(a, false);
      hull->addPoint(b, false);
      hull->addPoint(c, false);
      continue;
    }
    // No duplicate search: it is quadratic in the vertex count, and a terrain has tens of
    // thousands of vertices.
    mesh->addTriangle(a, b, c, false);
    for (const Vec3& p : scaled) corners.insert(corners.end(), {p.x, p.y, p.z});
  }
  // Leftover indices count as one broken triangle: 8 indices give two triangles and one reported
  // as skipped.
  if (skipped || idx.size() % 3)
    log::warn("physics: mesh collider on '{}' skipped {} broken triangles (bad index or value)",
              gameObject().name(), skipped + (idx.size() % 3 ? 1 : 0));
  if ((hull ? hull->getNumPoints() : mesh->getNumTriangles()) == 0) {
    log::warn("physics: mesh collider on '{}' has no usable triangles; it collides with nothing",
              gameObject().name());
    return;
  }
  if (hull) {
    hull->recalcLocalAabb();
    state.shape = std::move(hull);
    return;
  }
  // The Bullet shape only refers to this mesh, so the state must keep it for as long as the shape
  // is in use.
  state.mesh = std::move(mesh);
  // The last argument stops the constructor from building its tree, leaving that to the `attach`
  // call.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(state.mesh.get(), true, false);
  state.tree = TriangleBvhCache::attach(*shape, std::move(corners));
  state.shape = std::move(shape);
}

void MeshCollider::appendTriangles(TriangleSoup& out) const {
  const Mat4& m = transform().localToWorldMatrix();
  const auto& v = mesh_.vertices;
  const auto& idx = mesh_.indices;
  auto world = [&](uint32_t i) { return Vec3(m * Vec4(v[i], 1.0f)); };
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    // Bad indices are skipped quietly here, since `buildShape` does the warning.
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    out.addTriangle(world(idx[i]), world(idx[i + 1]), world(idx[i + 2]));
  }
}

}  // namespace rl
