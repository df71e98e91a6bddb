#pragma once
// Recast's side of the module: voxelises a triangle soup tile by tile and hands back a
// Detour navmesh. Internal to platform/nav.
#include "platform/core/Geometry.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavWorld.h"

#include <DetourNavMesh.h>

#include <memory>

namespace rl {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

class NavMeshBuilder {
 public:
  explicit NavMeshBuilder(const NavBuildSettings& settings) : settings_(settings) {}
  // Null mesh and a reason in `result` on failure.
  NavMeshPtr build(const TriangleSoup& geometry, NavBuildResult& result);

 private:
  NavBuildSettings settings_;
};

// Flag every walkable polygon carries, so queries can include exactly those.
inline constexpr unsigned short kWalkFlag = 1;

}  // namespace rl
