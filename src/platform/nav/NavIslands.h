#pragma once
// Which polygons of the navmesh are connected to which: labelled once per build so
// "can I get there at all" is a lookup, not a search across the whole map.
// Internal to platform/nav.
#include "platform/core/Math.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

namespace rl {

class NavIslands {
 public:
  void build(const dtNavMesh& mesh);
  void clear();
  // -1 for a reference that is not on the mesh.
  int islandOf(dtPolyRef ref) const;
  int count() const { return static_cast<int>(members_.size()); }
  // The point of `island` nearest to `target`, and its polygon (0 when the island is unknown).
  dtPolyRef nearestPoint(const dtNavMeshQuery& query, int island, const Vec3& target, float* point) const;

 private:
  const dtNavMesh* mesh_ = nullptr;
  std::vector<std::vector<int>> ids_;  // per tile index, per polygon
  std::vector<std::vector<dtPolyRef>> members_;
};

}  // namespace rl
