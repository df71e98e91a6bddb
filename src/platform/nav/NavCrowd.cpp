/*
 * Keeps a DetourCrowd in step with the registered NavAgents. add() registers an agent and join()
 * places it once a crowd exists and the mesh is near; until then crowdIndex_ is -1 and update()
 * retries each frame. An update pushes outside moves and changed tunables into the crowd, steps
 * it, then reads position, facing and arrival back. Destinations live in the agent, so they
 * outlast detach() and go out again with the next join(). The mesh, query and islands given to
 * attach() are borrowed and must stay alive until detach().
 */
#include "platform/nav/NavCrowd.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshBuilder.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rl {

namespace {
constexpr float kPlaceExtents[3] = {2.0f, 3.0f, 2.0f};   // how far an agent may stand off the mesh
constexpr float kTargetExtents[3] = {2.0f, 4.0f, 2.0f};  // how far a destination may lie off it
constexpr float kArriveDistance = 0.05f;                 // "there" when stoppingDistance is 0
constexpr float kTeleportDistance = 1e-3f;
constexpr float kStalledSpeed = 0.1f;                    // m/s: no longer making headway
constexpr unsigned char kCoarseAvoidance = 1;             // the crowd's second avoidance setting

Vec3 toVec(const float* p) { return Vec3(p[0], p[1], p[2]); }

bool pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Length along the agent's look-ahead corners, and whether they end at its target.
float cornerDistance(const dtCrowdAgent& ag, bool& reachesEnd) {
  float total = 0.0f;
  const float* from = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    total += dtVdist(from, &ag.cornerVerts[i * 3]);
    from = &ag.cornerVerts[i * 3];
  }
  // With no corners left, the straight line to the target stands in for the path and counts as
  // reaching its end.
  reachesEnd = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (ag.ncorners == 0) total = dtVdist(ag.npos, ag.targetPos);
  return total;
}

void stopDead(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
}
}  // namespace

NavCrowd::~NavCrowd() {
  detach();
  for (NavAgent* a : agents_) a->crowdIndex_ = -1;
}

void NavCrowd::attach(dtNavMesh& mesh, dtNavMeshQuery& query, const NavIslands& islands,
                      const NavBuildSettings& settings) {
  // Must come first: join() skips agents whose crowdIndex_ is still set, and an old crowd's
  // indices mean nothing in the new one.
  detach();
  crowd_.reset(dtAllocCrowd());
  // The second argument is the largest agent radius the crowd plans for: 1.0 for the default 0.4 m
  // walker, since twice its radius is only 0.8. After a failure crowd_ stays null, which the
  // public calls check for.
  if (!crowd_ || !crowd_->init(settings.maxAgents, std::max(1.0f, settings.agentRadius * 2.0f), &mesh)) {
    log::error("navigation: the crowd could not be created; agents will stay put");
    crowd_.reset();
    return;
  }
  // Copied from Detour's preset so that fields not set here keep their values. The same copy then
  // fills the coarse slot, which tries fewer directions and refines them less.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 3;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(kCoarseAvoidance, &avoidance);
  query_ = &query;
  islands_ = &islands;
  // filter_ serves this class's own lookups and the crowd's filter 0 its path searches. Both must
  // accept the same polygons, or an agent could be placed where no path may run.
  filter_.setIncludeFlags(kWalkFlag);
  filter_.setExcludeFlags(0);
  crowd_->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
  for (NavAgent* a : agents_) join(*a);
}

void NavCrowd::detach() {
  for (NavAgent* a : agents_) {
    a->crowdIndex_ = -1;
    // hasDestination_ and arrived_ stay as they are, so join() on the next mesh resumes unfinished
    // walks only.
    a->destinationSent_ = false;
  }
  crowd_.reset();
  query_ = nullptr;
  islands_ = nullptr;
}

void NavCrowd::add(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  agent.placementWarned_ = false;
  join(agent);
}

void NavCrowd::remove(NavAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.destinationSent_ = false;
  std::erase(agents_, &agent);
}

int NavCrowd::count() const {
  int n = 0;
  for (const NavAgent* a : agents_) n += a->crowdIndex_ >= 0;
  return n;
}

const dtCrowdAgent* NavCrowd::crowdAgent(const NavAgent& agent) const {
  if (!crowd_ || agent.crowdIndex_ < 0) return nullptr;
  return crowd_->getAgent(agent.crowdIndex_);
}

bool NavCrowd::nearestPoly(const Vec3& point, const float* halfExtents, dtPolyRef& ref, float* nearest) const {
  ref = 0;
  if (!query_) return false;
  const float p[3] = {point.x, point.y, point.z};
  // A search that finds no polygon in the box still reports success, with ref left at 0, so both
  // are tested.
  return dtStatusSucceed(query_->findNearestPoly(p, halfExtents, &filter_, &ref, nearest)) && ref != 0;
}

// Clamps the tunables without altering the agent's fields. The ranges scale with the clamped
// radius: at 0.4 m, neighbours and walls are considered within 4.8 m and path shortcuts within 12
// m.
dtCrowdAgentParams NavCrowd::paramsOf(NavAgent& a) {
  dtCrowdAgentParams params{};
  params.radius = std::max(0.05f, a.radius);
  params.height = std::max(0.1f, a.height);
  params.maxAcceleration = std::max(0.0f, a.acceleration);
  params.maxSpeed = a.isStopped ? 0.0f : std::max(0.0f, a.speed);  // stopped: no desired motion at all
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  params.obstacleAvoidanceType = a.coarseAvoidance ? kCoarseAvoidance : 0;
  params.queryFilterType = 0;
  params.userData = &a;
  return params;
}

// Stores the raw fields, not the clamped ones, because pushParams() compares raw fields; a
// negative speed would otherwise look changed on every frame.
void NavCrowd::remember(NavAgent& a) {
  a.stopApplied_ = a.isStopped;
  a.appliedSpeed_ = a.speed;
  a.appliedAcceleration_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
  a.appliedCoarse_ = a.coarseAvoidance;
}

void NavCrowd::pushParams(NavAgent& a) {
  if (a.isStopped == a.stopApplied_ && a.speed == a.appliedSpeed_ && a.acceleration == a.appliedAcceleration_ &&
      a.radius == a.appliedRadius_ && a.height == a.appliedHeight_ && a.coarseAvoidance == a.appliedCoarse_)
    return;
  dtCrowdAgentParams params = paramsOf(a);
  crowd_->updateAgentParameters(a.crowdIndex_, &params);
  // A stop is a stop: no sliding out the remaining speed.
  if (a.isStopped && !a.stopApplied_) stopDead(*crowd_->getEditableAgent(a.crowdIndex_));
  // Comes last because the stop check above needs the old stopApplied_ to notice the moment of
  // stopping.
  remember(a);
}

// Snaps the agent to the nearest walkable polygon and adds it to the crowd. Failure is not final:
// update() tries again each frame, and placementWarned_ keeps that to one log line until the agent
// is placed or registered anew.
void NavCrowd::join(NavAgent& a) {
  if (!crowd_ || a.crowdIndex_ >= 0) return;
  Vec3 at = a.transform().position();
  dtPolyRef ref = 0;
  float placed[3];
  if (!nearestPoly(at, kPlaceExtents, ref, placed)) {
    if (!a.placementWarned_)
      log::warn("nav agent \"{}\" at ({:.1f}, {:.1f}, {:.1f}) is not on the navmesh; it stays put", a.name(), at.x,
                at.y, at.z);
    a.placementWarned_ = true;
    return;
  }
  dtCrowdAgentParams params = paramsOf(a);
  int index = crowd_->addAgent(placed, &params);
  if (index < 0) {
    if (!a.placementWarned_)
      log::error("nav agent \"{}\" left out: the crowd is full ({} agents); it stays put", a.name(),
                 crowd_->getAgentCount());
    a.placementWarned_ = true;
    return;
  }
  remember(a);
  a.crowdIndex_ = index;
  a.placementWarned_ = false;
  a.transform().setPosition(toVec(placed));
  // Read back from the transform rather than taken from placed, so that rounding there is not
  // mistaken for an outside move by update().
  a.lastWritten_ = a.transform().position();
  a.destinationSent_ = false;
  if (a.hasDestination_ && !a.arrived_ && !sendDestination(a)) {
    log::warn("nav agent \"{}\": destination ({:.1f}, {:.1f}, {:.1f}) is not on the navmesh; dropped", a.name(),
              a.destination_.x, a.destination_.y, a.destination_.z);
    a.hasDestination_ = false;
  }
}

// Turns the wanted destination into a crowd request. Needs crowd_ and a valid crowdIndex_; the
// agent's fields change only after the crowd has accepted.
bool NavCrowd::sendDestination(NavAgent& a) {
  dtPolyRef targetRef = 0;
  float target[3];
  if (!nearestPoly(a.destination_, kTargetExtents, targetRef, target)) return false;
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  bool partial = false;
  // Unreachable (another island): head for the nearest point of our own island instead,
  // so the agent stops there rather than replanning toward the impossible forever.
  int home = islands_->islandOf(ag->corridor.getFirstPoly());
  // With home at -1 the target is used as it is. nearestPoint() overwrites target only when it
  // returns a polygon, so a miss keeps the original request intact.
  if (home >= 0 && islands_->islandOf(targetRef) != home) {
    if (dtPolyRef near = islands_->nearestPoint(*query_, home, a.destination_, target)) {
      targetRef = near;
      partial = true;
    }
  }
  if (!crowd_->requestMoveTarget(a.crowdIndex_, targetRef, target)) return false;
  a.partial_ = partial;
  a.pathEnd_ = toVec(target);
  a.destinationSent_ = true;
  a.arrived_ = false;
  return true;
}

bool NavCrowd::setDestination(NavAgent& a, const Vec3& target) {
  a.destination_ = target;
  a.hasDestination_ = true;
  a.arrived_ = false;
  a.partial_ = false;
  a.destinationSent_ = false;
  if (!crowd_ || a.crowdIndex_ < 0) return true;  // waits for a navmesh or a place on it
  if (sendDestination(a)) return true;
  log::debug("nav agent \"{}\": no navmesh near ({:.1f}, {:.1f}, {:.1f})", a.name(), target.x, target.y, target.z);
  a.hasDestination_ = false;
  return false;
}

// The flags are cleared before the early return, so an agent outside the crowd forgets its
// destination too.
void NavCrowd::resetPath(NavAgent& a) {
  a.hasDestination_ = false;
  a.destinationSent_ = false;
  a.arrived_ = false;
  a.partial_ = false;
  if (!crowd_ || a.crowdIndex_ < 0) return;
  crowd_->resetMoveTarget(a.crowdIndex_);
}

bool NavCrowd::warp(NavAgent& a, const Vec3& position) {
  if (!crowd_) {
    a.transform().setPosition(position);
    a.lastWritten_ = a.transform().position();
    return true;  // placed when a navmesh is built
  }
  dtPolyRef ref = 0;
  float placed[3];
  if (!nearestPoly(position, kPlaceExtents, ref, placed)) {
    log::debug("nav agent \"{}\": cannot warp to ({:.1f}, {:.1f}, {:.1f}), off the navmesh", a.name(), position.x,
               position.y, position.z);
    return false;
  }
  // Leaving and rejoining gives the agent a fresh corridor at the new spot. The index must be -1,
  // or join() would return at once.
  if (a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  a.transform().setPosition(toVec(placed));
  // An agent that had arrived and is then moved 10 m away walks back to its destination.
  if (a.hasDestination_) a.arrived_ = false;  // walk on from the new place
  join(a);
  return a.crowdIndex_ >= 0;
}

// Order matters: outside moves and tunables go in before the step, results come out after it. With
// dt at 0 agents are still placed and their tunables pushed, but the crowd does not move.
void NavCrowd::update(float dt) {
  if (!crowd_) return;
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavAgent& a = *agents_[i];
    if (a.crowdIndex_ < 0) {
      join(a);
      continue;
    }
    // Someone moved the object (respawn, cut-scene): carry on from there.
    Vec3 at = a.transform().position();
    if (glm::any(glm::greaterThan(glm::abs(at - a.lastWritten_), Vec3(kTeleportDistance)))) warp(a, at);
    if (a.crowdIndex_ >= 0) pushParams(a);
  }
  if (dt <= 0.0f) return;
  crowd_->update(dt, nullptr);
  for (NavAgent* a : agents_)
    if (a->crowdIndex_ >= 0) readBack(*a, dt);
}

void NavCrowd::readBack(NavAgent& a, float dt) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(a.crowdIndex_);
  if (!ag.active || ag.state == DT_CROWDAGENT_STATE_INVALID) return;
  // An agent standing still leaves his object alone: a move marks his whole figure changed.
  if (const Vec3 at = toVec(ag.npos); at != a.lastWritten_) {
    a.transform().setPosition(at);
    a.lastWritten_ = a.transform().position();
  }

  float vx = ag.vel[0], vz = ag.vel[2];
  if (a.updateRotation && vx * vx + vz * vz > 0.01f) {
    Vec3 euler = a.transform().eulerAngles();
    // Yaw 0 faces +z, so motion along +x gives atan2(1, 0), or 90 degrees. At 360 deg/s and a dt
    // of 0.02 one call turns the object by at most 7.2 degrees.
    float want = glm::degrees(std::atan2(vx, vz));
    euler.y = moveTowardsAngle(euler.y, want, std::max(0.0f, a.angularSpeed) * dt);
    a.transform().setEulerAngles(euler);
  }

  if (!a.destinationSent_ || a.arrived_) return;
  if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
    log::warn("nav agent \"{}\": no path to ({:.1f}, {:.1f}, {:.1f})", a.name(), a.destination_.x, a.destination_.y,
              a.destination_.z);
    resetPath(a);
    return;
  }
  // While a path is pending the corners may not belong to the new target, so arrival is not judged
  // yet.
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
  bool reachesEnd = false;
  float left = cornerDistance(ag, reachesEnd);
  // Targets on the mesh's edge can't be reached exactly (the crowd keeps clear of walls):
  // close and stalled counts as there.
  bool stalled = left <= std::max(0.05f, a.radius * 0.5f) && dtVlen(ag.vel) < kStalledSpeed;
  // With stoppingDistance 0 the limit is 0.05 m; an agent of radius 0.4 that has slowed below 0.1
  // m/s also arrives within 0.2 m. reachesEnd is needed because the corners cover only the next
  // stretch of a long path.
  if (reachesEnd && (left <= std::max(a.stoppingDistance, kArriveDistance) || stalled)) {
    a.arrived_ = true;
    a.destinationSent_ = false;
    crowd_->resetMoveTarget(a.crowdIndex_);
    stopDead(ag);
  }
}

bool NavCrowd::pathPending(const NavAgent& a) const {
  if (!a.hasDestination_ || a.arrived_) return false;
  if (!a.destinationSent_) return true;
  const dtCrowdAgent* ag = crowdAgent(a);
  return ag && pending(ag->targetState);
}

bool NavCrowd::hasPath(const NavAgent& a) const {
  const dtCrowdAgent* ag = crowdAgent(a);
  return ag && a.destinationSent_ && !a.arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavCrowd::remainingDistance(const NavAgent& a) const {
  if (!a.hasDestination_) return 0.0f;
  // A straight line to where the crowd was sent, since the crowd's own target was dropped on
  // arrival.
  if (a.arrived_) return glm::distance(a.transform().position(), a.pathEnd_);
  if (pathPending(a)) return std::numeric_limits<float>::infinity();
  const dtCrowdAgent* ag = crowdAgent(a);
  if (!ag || !a.destinationSent_) return 0.0f;
  bool reachesEnd = false;
  float near = cornerDistance(*ag, reachesEnd);
  if (reachesEnd) return near;
  // Past the look-ahead corners: walk the corridor's whole straight path.
  constexpr int kMaxPoints = 256;
  float points[kMaxPoints * 3];
  int count = 0;
  // count stays 0 if the query fails, and a path of more than 256 points is cut off; max() then
  // still returns at least the look-ahead length.
  query_->findStraightPath(ag->npos, ag->targetPos, ag->corridor.getPath(), ag->corridor.getPathCount(), points,
                           nullptr, nullptr, &count, kMaxPoints);
  float total = 0.0f;
  for (int i = 1; i < count; ++i) total += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
  return std::max(total, near);
}

}  // namespace rl
