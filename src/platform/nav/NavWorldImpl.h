#pragma once
// What NavWorld keeps behind its public header. Internal to platform/nav.
#include "platform/core/Geometry.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavWorld.h"

#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

namespace rl {

struct NavQueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct NavWorld::Impl {
  NavBuildSettings settings;
  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
  dtQueryFilter filter;
  NavIslands islands;
  NavCrowd crowd;
  std::vector<DebugLine> debugLines;  // made once per build
};

}  // namespace rl
