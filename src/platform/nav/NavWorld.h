#pragma once
// The walkable surface of the loaded mission and the crowd of agents walking on it.
// Built once from the level's static geometry (Recast), queried with Detour, and stepped
// once a frame after the fixed steps so Update sees where every agent now stands.
#include "platform/core/EngineSystem.h"
#include "platform/core/Geometry.h"
#include "platform/core/Math.h"
#include "platform/nav/NavBuildSettings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class Runtime;
class NavAgent;

struct NavBuildResult {
  bool ok = false;
  std::string message;  // why it failed, or a one-line summary
  int tiles = 0;
  int polygons = 0;
  bool fromCache = false;  // loaded from the mesh cache rather than built
  explicit operator bool() const { return ok; }
};

struct NavRaycastHit {
  bool hit = false;   // the straight line left the mesh (hit a wall or an edge) before `to`
  Vec3 point{0.0f};   // where it stopped: the hit, or `to` on the mesh when nothing was hit
  Vec3 normal{0.0f};  // the edge's normal in the ground plane; zero when nothing was hit
  float distance = 0.0f;
};

class NavWorld final : public EngineSystem {
 public:
  explicit NavWorld(Runtime& runtime);
  ~NavWorld() override;

  // Replaces the navmesh. On failure (empty or degenerate geometry, bad settings) the
  // reason is logged and returned, and there is no navmesh: agents stay where they are.
  // With a cache folder set, a mesh built before from the same geometry and settings is
  // loaded from there, and a new one is kept there for next time.
  NavBuildResult build(const TriangleSoup& geometry, const NavBuildSettings& settings = {});
  // Where built meshes are kept between runs; empty (the default) keeps none.
  void setCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
  void clear();
  bool hasNavMesh() const;
  const NavBuildSettings& settings() const;

  // Corner points of the shortest walk from `from` to `to` (both ends included).
  // Empty when either end is off the mesh or `to` cannot be reached from `from`.
  std::vector<Vec3> findPath(const Vec3& from, const Vec3& to) const;
  // The nearest point of the mesh within maxDistance of `point`.
  std::optional<Vec3> samplePosition(const Vec3& point, float maxDistance) const;
  // Walks a straight line over the mesh surface. A start off the mesh counts as a hit there.
  NavRaycastHit raycast(const Vec3& from, const Vec3& to) const;
  // Whether `point` stands on the mesh: over a polygon and within a step of its surface.
  bool isOnNavMesh(const Vec3& point) const;

  // Agents currently walking in the crowd (enabled, active and placed on the mesh).
  int crowdAgentCount() const;

  // Polygon edges for the renderer's debug overlay; nothing while debug drawing is off.
  void setDebugDraw(bool on) { debugDraw_ = on; }
  bool debugDraw() const { return debugDraw_; }
  void collectDebugLines(std::vector<DebugLine>& out) const;

  int order() const override { return 50; }  // after physics within each phase
  void afterFixedSteps() override;
  void sceneUnloading(int sceneId) override;

  struct Impl;

 private:
  friend class NavAgent;
  Impl& impl() { return *impl_; }

  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
  bool debugDraw_ = false;
  std::filesystem::path cacheFolder_;
};

}  // namespace rl
