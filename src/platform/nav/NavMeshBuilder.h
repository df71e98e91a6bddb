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

// Threads a build uses at most.
inline constexpr int kMaxNavBuildWorkers = 8;
// The cores this process may run on (its affinity), at most kMaxNavBuildWorkers.
int navBuildWorkers();

class NavMeshBuilder {
 public:
  // `workers`: threads the tiles are built on, the calling one included; 0 takes one a
  // core the process may use (navBuildWorkers). The mesh is the same for any number.
  explicit NavMeshBuilder(const NavBuildSettings& settings, int workers = 0) : settings_(settings), workers_(workers) {}
  // Null mesh and a reason in `result` on failure.
  NavMeshPtr build(const TriangleSoup& geometry, NavBuildResult& result);

 private:
  NavBuildSettings settings_;
  int workers_;
};

// Flag every walkable polygon carries, so queries can include exactly those.
inline constexpr unsigned short kWalkFlag = 1;

}  // namespace rl
