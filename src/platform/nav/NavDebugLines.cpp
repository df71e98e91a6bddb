#include "platform/nav/NavDebugLines.h"

namespace rl {

namespace {
const Vec4 kOuterEdge{0.9f, 0.3f, 0.1f, 1.0f};
const Vec4 kInnerEdge{0.2f, 0.6f, 1.0f, 0.6f};
constexpr float kLift = 0.05f;  // keeps the lines from flickering into the ground
}  // namespace

void appendNavMeshEdges(const dtNavMesh& mesh, std::vector<DebugLine>& out) {
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      for (int e = 0; e < poly.vertCount; ++e) {
        unsigned short nei = poly.neis[e];
        bool outer = nei == 0;
        // Each shared edge once: inside a tile from the lower-numbered polygon, across
        // tiles from the side facing +x or +z.
        if (!outer && !(nei & DT_EXT_LINK) && nei - 1 < p) continue;
        if (nei & DT_EXT_LINK && (nei & 0xff) >= 4) continue;
        const float* a = &tile->verts[poly.verts[e] * 3];
        const float* b = &tile->verts[poly.verts[(e + 1) % poly.vertCount] * 3];
        out.push_back(DebugLine{Vec3(a[0], a[1] + kLift, a[2]), Vec3(b[0], b[1] + kLift, b[2]),
                                outer ? kOuterEdge : kInnerEdge});
      }
    }
  }
}

}  // namespace rl
