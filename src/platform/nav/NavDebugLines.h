#pragma once
// The navmesh's polygon edges as coloured lines: outer edges (walls, drops) stand out
// from the edges between neighbouring polygons. Internal to platform/nav.
#include "platform/core/Geometry.h"

#include <DetourNavMesh.h>

#include <vector>

namespace rl {

void appendNavMeshEdges(const dtNavMesh& mesh, std::vector<DebugLine>& out);

}  // namespace rl
