/*
 * Owns one navmesh and all that is derived from it, and answers path, position, ray and standing
 * questions about it. build drops the old state, takes a mesh from the cache or the builder, and
 * installs it only once a query object works on it, so mesh and query are either both set or both
 * null. The lookups first snap a world point to a polygon through nearest, which finds nothing
 * without a query, so they may be called before any build. The crowd is stepped after the fixed
 * steps, and a scene unload empties everything but the settings and the filter.
 */
#include "platform/nav/NavWorld.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavDebugLines.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavWorldImpl.h"

#include <DetourCommon.h>

#include <cfloat>
#include <cmath>

namespace rl {

namespace {
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxPathPoints = 512;

void toArray(const Vec3& v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vec3 toVec(const float* p) { return Vec3(p[0], p[1], p[2]); }

// Nearest polygon within a box around `point`.
dtPolyRef nearest(const NavWorld::Impl& impl, const Vec3& point, const float* halfExtents, float* onMesh,
                  bool* overPoly = nullptr) {
  // Zero is Detour's null polygon. Callers test for it before reading onMesh or using the query,
  // which also covers having no navmesh.
  if (!impl.query) return 0;
  float p[3];
  toArray(point, p);
  dtPolyRef ref = 0;
  bool over = false;
  if (dtStatusFailed(impl.query->findNearestPoly(p, halfExtents, &impl.filter, &ref, onMesh, &over))) return 0;
  if (overPoly) *overPoly = over;
  return ref;
}

// Half sizes, so the search box is 4 wide, 8 high and 4 deep around the point.
const float kEndExtents[3] = {2.0f, 4.0f, 2.0f};  // how far a path end may lie off the mesh
}  // namespace

NavWorld::NavWorld(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) { impl_->filter.setIncludeFlags(kWalkFlag); }

// Defaulted here and not in the header, because unique_ptr needs the complete Impl to delete it.
NavWorld::~NavWorld() = default;

NavBuildResult NavWorld::build(const TriangleSoup& geometry, const NavBuildSettings& settings) {
  // Done before anything can fail, so a failed build leaves no navmesh instead of the previous
  // one.
  clear();
  NavBuildResult result;
  NavMeshPtr mesh;
  std::optional<NavMeshCache> cache;
  uint64_t key = 0;
  if (!cacheFolder_.empty()) {
    cache.emplace(cacheFolder_);
    key = NavMeshCache::keyOf(geometry, settings);
    std::string damage;
    mesh = cache->load(key, result, damage);
    result.fromCache = mesh != nullptr;
    if (!damage.empty())
      log::warn("navmesh cache: {} is damaged ({}); building the mesh again", cache->fileFor(key).string(), damage);
  }
  if (!mesh) {
    result = {};
    mesh = NavMeshBuilder(settings).build(geometry, result);
    if (!mesh) return result;
    // The outcome is not needed: if the write fails, this mesh is still used and the next run
    // builds it again.
    if (cache) cache->store(key, *mesh, result);
  }
  // Declared after `mesh`, so on an early return the query goes before the mesh it points to.
  // Moving both into Impl later leaves their addresses unchanged.
  auto query = std::unique_ptr<dtNavMeshQuery, NavQueryDeleter>(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
    result.ok = false;
    result.message = "Detour could not set up queries on the navmesh";
    log::error("navmesh not built: {}", result.message);
    return result;
  }
  Impl& impl = *impl_;
  impl.settings = settings;
  impl.mesh = std::move(mesh);
  impl.query = std::move(query);
  appendNavMeshEdges(*impl.mesh, impl.debugLines);
  // The islands must be ready before the crowd is attached, since it is handed them together with
  // the mesh and query.
  impl.islands.build(*impl.mesh);
  impl.crowd.attach(*impl.mesh, *impl.query, impl.islands, impl.settings);
  return result;
}

// Runs in reverse of the setup: the crowd lets go while the mesh, query and islands it was given
// still exist, and the query goes before its mesh.
void NavWorld::clear() {
  Impl& impl = *impl_;
  impl.crowd.detach();
  impl.islands.clear();
  impl.query.reset();
  impl.mesh.reset();
  impl.debugLines.clear();
}

bool NavWorld::hasNavMesh() const { return impl_->mesh != nullptr; }
const NavBuildSettings& NavWorld::settings() const { return impl_->settings; }
int NavWorld::crowdAgentCount() const { return impl_->crowd.count(); }

std::vector<Vec3> NavWorld::findPath(const Vec3& from, const Vec3& to) const {
  std::vector<Vec3> points;
  const Impl& impl = *impl_;
  float start[3], end[3];
  dtPolyRef startRef = nearest(impl, from, kEndExtents, start);
  dtPolyRef endRef = nearest(impl, to, kEndExtents, end);
  // Ends on different islands return here, without paying for a search that could not join them.
  if (!startRef || !endRef || impl.islands.islandOf(startRef) != impl.islands.islandOf(endRef)) return points;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int count = 0;
  dtStatus status = impl.query->findPath(startRef, endRef, start, end, &impl.filter, polys.data(), &count, kMaxPathPolys);
  // Detour also reports success for a partial path, one that stops at the polygon closest to the
  // goal or runs out of nodes or room, so the last polygon has to be the goal's.
  if (dtStatusFailed(status) || count == 0 || polys[count - 1] != endRef) return points;  // no whole path
  std::vector<float> corners(kMaxPathPoints * 3);
  int cornerCount = 0;
  impl.query->findStraightPath(start, end, polys.data(), count, corners.data(), nullptr, nullptr, &cornerCount,
                               kMaxPathPoints);
  points.reserve(cornerCount);
  // Corners are packed as x, y, z, so corner 2 starts at float 6.
  for (int i = 0; i < cornerCount; ++i) points.push_back(toVec(&corners[i * 3]));
  return points;
}

std::optional<Vec3> NavWorld::samplePosition(const Vec3& point, float maxDistance) const {
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return std::nullopt;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  float onMesh[3];
  if (!nearest(*impl_, point, extents, onMesh)) return std::nullopt;
  Vec3 found = toVec(onMesh);
  // The search volume is a box, whose corners reach too far: with maxDistance 1, an offset of 0.9
  // in both x and z fits the box but is about 1.27 away.
  if (glm::distance(found, point) > maxDistance) return std::nullopt;
  return found;
}

NavRaycastHit NavWorld::raycast(const Vec3& from, const Vec3& to) const {
  NavRaycastHit hit;
  const Impl& impl = *impl_;
  const float extents[3] = {0.5f, 2.0f, 0.5f};
  float start[3];
  dtPolyRef startRef = nearest(impl, from, extents, start);
  if (!startRef) {
    hit.hit = true;
    hit.point = from;
    return hit;
  }
  float end[3];
  toArray(to, end);
  float t = 0.0f, normal[3] = {0, 0, 0};
  dtPolyRef visited[256];
  int visitedCount = 0;
  if (dtStatusFailed(impl.query->raycast(startRef, start, end, &impl.filter, &t, normal, visited, &visitedCount, 256))) {
    hit.hit = true;
    hit.point = toVec(start);
    return hit;
  }
  // Detour gives t as a fraction of the line, and a huge value when the end is reached. From x 0
  // to x 10, t 0.25 stops at 2.5.
  hit.hit = t <= 1.0f;
  float stop[3];
  dtVlerp(stop, start, end, hit.hit ? t : 1.0f);
  // The ray runs in the ground plane; put its end back on the surface it reached.
  if (visitedCount > 0) {
    // Keeps the interpolated height if the polygon cannot supply one.
    float y = stop[1];
    if (dtStatusSucceed(impl.query->getPolyHeight(visited[visitedCount - 1], stop, &y))) stop[1] = y;
  }
  hit.point = toVec(stop);
  hit.normal = hit.hit ? toVec(normal) : Vec3(0.0f);
  // Measured from the snapped start, not from `from`.
  hit.distance = glm::distance(toVec(start), hit.point);
  return hit;
}

bool NavWorld::isOnNavMesh(const Vec3& point) const {
  const Impl& impl = *impl_;
  // At least 0.25, so a tiny climb setting does not reject points slightly above or below the
  // surface.
  float step = std::max(impl.settings.agentMaxClimb, 0.25f);
  const float extents[3] = {0.05f, step, 0.05f};
  float onMesh[3];
  bool over = false;
  if (!nearest(impl, point, extents, onMesh, &over)) return false;
  // A point exactly on a shared edge can count as over neither polygon; accept it by distance.
  float dx = onMesh[0] - point.x, dz = onMesh[2] - point.z;
  // The limit is a squared distance: 1e-4 allows 0.01 sideways.
  if (!over && dx * dx + dz * dz > 1e-4f) return false;
  // Needed besides the box, which is matched against polygon bounds: a sloping polygon can overlap
  // it while its surface here is more than a step away.
  return std::abs(onMesh[1] - point.y) <= step;
}

void NavWorld::collectDebugLines(std::vector<DebugLine>& out) const {
  if (!debugDraw_) return;
  // Appends, so lines already in `out` stay.
  out.insert(out.end(), impl_->debugLines.begin(), impl_->debugLines.end());
}

void NavWorld::afterFixedSteps() {
  if (!impl_->mesh) return;
  impl_->crowd.update(runtime_.time().deltaTime());
}

// The scene id is ignored: whichever scene unloads, the navmesh goes. The log comes first because
// clear removes the mesh it tests.
void NavWorld::sceneUnloading(int) {
  if (impl_->mesh) log::info("navmesh cleared with the scene");
  clear();
}

}  // namespace rl
