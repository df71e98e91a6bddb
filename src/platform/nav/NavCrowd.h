#pragma once
// DetourCrowd behind the NavAgent components: which agents are registered, which of them
// are placed in the crowd, and the per-frame sync between crowd and transforms.
// Internal to platform/nav.
#include "platform/core/Math.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavIslands.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

namespace rl {

class NavAgent;

struct NavCrowd {
  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
  };

  ~NavCrowd();

  // A navmesh appeared: make a crowd on it and place every registered agent.
  void attach(dtNavMesh& mesh, dtNavMeshQuery& query, const NavIslands& islands, const NavBuildSettings& settings);
  // The navmesh is going: everyone leaves the crowd but keeps their destination.
  void detach();

  void add(NavAgent& agent);
  void remove(NavAgent& agent);

  bool setDestination(NavAgent& agent, const Vec3& target);
  void resetPath(NavAgent& agent);
  bool warp(NavAgent& agent, const Vec3& position);
  void update(float dt);

  const dtCrowdAgent* crowdAgent(const NavAgent& agent) const;
  bool pathPending(const NavAgent& agent) const;
  bool hasPath(const NavAgent& agent) const;
  float remainingDistance(const NavAgent& agent) const;
  int count() const;

 private:
  void join(NavAgent& agent);
  bool sendDestination(NavAgent& agent);
  static dtCrowdAgentParams paramsOf(NavAgent& agent);
  // Notes what the crowd now knows of the agent's tunables.
  static void remember(NavAgent& agent);
  void pushParams(NavAgent& agent);
  void readBack(NavAgent& agent, float dt);
  bool nearestPoly(const Vec3& point, const float* halfExtents, dtPolyRef& ref, float* nearest) const;

  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  dtNavMeshQuery* query_ = nullptr;
  const NavIslands* islands_ = nullptr;
  dtQueryFilter filter_;
  std::vector<NavAgent*> agents_;  // enabled and active; removed in OnDisable
};

}  // namespace rl
