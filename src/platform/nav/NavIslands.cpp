/*
 * Labels each polygon of a navmesh with the connected group it belongs to, by flooding along
 * Detour's links from one unlabelled polygon after another. ids_ tells which group a polygon is
 * in, and members_ lists a group's polygons. Both hold only for the mesh given to build(), which
 * is kept by pointer and must outlive its use here.
 */
#include "platform/nav/NavIslands.h"

#include <DetourCommon.h>

#include <cfloat>

namespace rl {

void NavIslands::clear() {
  mesh_ = nullptr;
  ids_.clear();
  members_.clear();
}

void NavIslands::build(const dtNavMesh& mesh) {
  clear();
  mesh_ = &mesh;
  ids_.resize(mesh.getMaxTiles());
  for (int t = 0; t < mesh.getMaxTiles(); ++t)
    if (const dtMeshTile* tile = mesh.getTile(t); tile && tile->header) ids_[t].assign(tile->header->polyCount, -1);

  std::vector<dtPolyRef> stack;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      if (ids_[t][p] >= 0) continue;
      int island = static_cast<int>(members_.size());
      members_.emplace_back();
      ids_[t][p] = island;
      stack.push_back(base | static_cast<dtPolyRef>(p));
      while (!stack.empty()) {
        dtPolyRef ref = stack.back();
        stack.pop_back();
        members_[island].push_back(ref);
        const dtMeshTile* at = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(ref, &at, &poly);
        for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = at->links[k].next) {
          dtPolyRef next = at->links[k].ref;
          unsigned int salt = 0, ti = 0, pi = 0;
          mesh.decodePolyId(next, salt, ti, pi);
          if (ti >= ids_.size() || pi >= ids_[ti].size() || ids_[ti][pi] >= 0) continue;
          // Labelled when pushed, not when popped, so a polygon reached from several neighbours
          // enters the stack once.
          ids_[ti][pi] = island;
          stack.push_back(next);
        }
      }
    }
  }
}

int NavIslands::islandOf(dtPolyRef ref) const {
  // The check must come before decoding, since a stale reference could decode to the slot of
  // another polygon.
  if (!mesh_ || !mesh_->isValidPolyRef(ref)) return -1;
  unsigned int salt = 0, ti = 0, pi = 0;
  mesh_->decodePolyId(ref, salt, ti, pi);
  if (ti >= ids_.size() || pi >= ids_[ti].size()) return -1;
  return ids_[ti][pi];
}

// Tries each polygon of the island, so the cost grows with its size. point is written only on an
// improvement and stays untouched when 0 is returned; NavCrowd::sendDestination() relies on that.
dtPolyRef NavIslands::nearestPoint(const dtNavMeshQuery& query, int island, const Vec3& target, float* point) const {
  if (island < 0 || island >= count()) return 0;
  const float goal[3] = {target.x, target.y, target.z};
  float best = FLT_MAX;
  dtPolyRef bestRef = 0;
  for (dtPolyRef ref : members_[island]) {
    float closest[3];
    if (dtStatusFailed(query.closestPointOnPoly(ref, goal, closest, nullptr))) continue;
    float d = dtVdistSqr(closest, goal);
    if (d < best) {
      best = d;
      bestRef = ref;
      dtVcopy(point, closest);
    }
  }
  return bestRef;
}

}  // namespace rl
