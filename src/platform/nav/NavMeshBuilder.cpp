/*
 * Turns a triangle soup into a tiled Detour navmesh. build() checks the settings, drops unusable
 * triangles, sorts the rest into per-tile jobs and has buildTiles() run them through Recast on
 * several threads; the calling thread alone then adds the finished tiles to the mesh, in job
 * order. Workers share the soup and settings, which they only read, and an atomic job counter,
 * while each result goes to its own TileOut. Tile data belongs to the caller of buildTile() until
 * addTile() accepts it, so a rejected tile has to be freed.
 */
#include "platform/nav/NavMeshBuilder.h"

#include "platform/core/Log.h"
#include "platform/nav/RecastLog.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fmt/format.h>
#include <sched.h>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace rl {

namespace {

// Recast objects come from Recast's own allocator, so each unique_ptr needs the matching free
// function. With these, the early returns in buildTile() release whatever was built so far.
struct HeightfieldDel { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDel { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDel { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDel { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDel { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// The soup with every unusable triangle dropped, in the flat arrays Recast reads.
struct CleanSoup {
  // Holds all input vertices, even non-finite ones, so triangle indices carry over unchanged.
  std::vector<float> verts;
  std::vector<int> tris;
  // Bounds of the kept triangles only, so a stray unused vertex does not stretch the tile grid.
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
  int triCount() const { return static_cast<int>(tris.size() / 3); }
};

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns the first complaint, or an empty string when the settings pass. The isfinite tests
// matter because infinity would pass a plain v > 0, and NaN would pass the slope comparisons.
std::string checkSettings(const NavBuildSettings& s) {
  auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
  if (!positive(s.cellSize) || !positive(s.cellHeight)) return "cell size and height must be positive";
  if (!positive(s.agentHeight)) return "agent height must be positive";
  if (!nonNegative(s.agentRadius) || !nonNegative(s.agentMaxClimb)) return "agent radius and climb must not be negative";
  if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0.0f || s.agentMaxSlope >= 90.0f)
    return "agent slope must be within [0, 90) degrees";
  if (!nonNegative(s.regionMinSize) || !nonNegative(s.regionMergeSize)) return "region sizes must not be negative";
  if (!nonNegative(s.edgeMaxLength) || !nonNegative(s.edgeMaxError)) return "edge limits must not be negative";
  if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON)
    return fmt::format("vertices per polygon must be within [3, {}]", DT_VERTS_PER_POLYGON);
  if (!nonNegative(s.detailSampleDistance) || !nonNegative(s.detailSampleMaxError))
    return "detail sampling must not be negative";
  if (!positive(s.tileSize) || s.tileSize / s.cellSize > 4096.0f) return "tile size must be positive and at most 4096 cells";
  if (s.maxAgents < 1) return "the crowd must hold at least one agent";
  return {};
}

// Keeps the triangles with three in-range, finite, distinct corners.
CleanSoup clean(const TriangleSoup& soup, int& dropped) {
  CleanSoup out;
  dropped = 0;
  const auto& v = soup.vertices;
  out.verts.reserve(v.size() * 3);
  for (const Vec3& p : v) out.verts.insert(out.verts.end(), {p.x, p.y, p.z});
  // Rounds down to full triples: 10 indices give 9, and the leftover counts as one dropped
  // triangle.
  std::size_t whole = soup.indices.size() / 3 * 3;
  dropped += static_cast<int>(soup.indices.size() != whole);
  bool any = false;
  for (std::size_t i = 0; i < whole; i += 3) {
    uint32_t a = soup.indices[i], b = soup.indices[i + 1], c = soup.indices[i + 2];
    if (a >= v.size() || b >= v.size() || c >= v.size() || !finite(v[a]) || !finite(v[b]) || !finite(v[c])) {
      ++dropped;
      continue;
    }
    Vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
    // The cross product's length is twice the area, so triangles of up to about 5e-7 square metres
    // are dropped. The test is negated so that a NaN from overflowing corners is dropped too.
    if (!(glm::dot(n, n) > 1e-12f)) {
      ++dropped;
      continue;
    }
    out.tris.insert(out.tris.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
    for (uint32_t k : {a, b, c}) {
      const float p[3] = {v[k].x, v[k].y, v[k].z};
      for (int d = 0; d < 3; ++d) {
        out.bmin[d] = any ? std::min(out.bmin[d], p[d]) : p[d];
        out.bmax[d] = any ? std::max(out.bmax[d], p[d]) : p[d];
      }
      any = true;
    }
  }
  return out;
}

struct TileJob {
  int x = 0;
  int y = 0;
  std::vector<int> tris;  // indices into the clean soup's vertices, three per triangle
};

// One tile through the Recast pipeline. Returns Detour tile data, or null for an empty tile
// (or one that failed: then `error` says why). Touches nothing but its own arguments, so
// tiles build on any thread.
unsigned char* buildTile(RecastLog& ctx, const NavBuildSettings& s, const CleanSoup& soup, const TileJob& job,
                         const float origin[3], int tileCells, int& dataSize, int& polygons, std::string& error) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Headroom and wall distance round up while climb rounds down, so rounding to cells does not
  // make the walker more able. The defaults give 18 cells of height, 4 of climb and 2 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = s.vertsPerPoly;
  cfg.tileSize = tileCells;
  cfg.borderSize = cfg.walkableRadius + 3;  // so tiles agree along their shared edges
  // With tiles of 107 cells and a radius of 2 cells, the border is 5 and the field 117 cells
  // square.
  cfg.width = cfg.height = tileCells + cfg.borderSize * 2;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

  const float tileWorld = tileCells * s.cellSize;
  const float border = cfg.borderSize * s.cellSize;
  cfg.bmin[0] = origin[0] + job.x * tileWorld - border;
  cfg.bmin[1] = soup.bmin[1];
  cfg.bmin[2] = origin[2] + job.y * tileWorld - border;
  cfg.bmax[0] = origin[0] + (job.x + 1) * tileWorld + border;
  // Leaves room for an agent above the highest surface, and gives a completely flat soup a field
  // of non-zero height.
  cfg.bmax[1] = soup.bmax[1] + s.agentHeight;
  cfg.bmax[2] = origin[2] + (job.y + 1) * tileWorld + border;

  const int nv = static_cast<int>(soup.verts.size() / 3);
  const int nt = static_cast<int>(job.tris.size() / 3);

  std::unique_ptr<rcHeightfield, HeightfieldDel> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return nullptr;
  // Triangles too steep to walk on keep the null area but are still rasterised, so they act as
  // obstacles.
  std::vector<unsigned char> areas(nt, RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nv, job.tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nv, job.tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
    return nullptr;
  // Order matters. The first pass lets low obstacles such as kerbs count as walkable, the second
  // unmarks spans beside a drop larger than the climb, and the third unmarks spans without enough
  // headroom. All three must precede the compact field, which takes over walkable spans only.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
  // Not needed any more; freeing it now lowers peak memory, which adds up when many tiles build at
  // once.
  solid.reset();
  if (chf->spanCount == 0) return nullptr;
  // Pulls the surface back from walls by the agent's radius, so that path searches can treat the
  // agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

  std::unique_ptr<rcContourSet, ContourDel> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return nullptr;
  if (contours->nconts == 0) return nullptr;

  std::unique_ptr<rcPolyMesh, PolyMeshDel> mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return nullptr;
  std::unique_ptr<rcPolyMeshDetail, DetailDel> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return nullptr;
  if (mesh->npolys == 0) return nullptr;
  // Detour stores vertex indices in 16 bits; testing here gives a message that names the cure.
  if (mesh->nverts >= 0xffff) {
    error = fmt::format("navmesh tile ({}, {}) has {} vertices, more than a tile can hold; make tiles smaller", job.x,
                        job.y, mesh->nverts);
    return nullptr;
  }
  // Recast leaves the flags at 0, and a polygon without kWalkFlag is skipped by the filters in
  // NavCrowd.
  for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = job.x;
  params.tileY = job.y;
  params.tileLayer = 0;
  rcVcopy(params.bmin, mesh->bmin);
  rcVcopy(params.bmax, mesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = fmt::format("navmesh tile ({}, {}): Detour refused the polygon data", job.x, job.y);
    return nullptr;
  }
  polygons = mesh->npolys;
  return data;
}

// A tile's build, made on whichever thread took it and handed over in the tiles' order.
struct TileOut {
  // One log per tile, so threads do not write to a shared one; build() passes them on in tile
  // order.
  RecastLog ctx{RecastLog::Errors::Keep};
  unsigned char* data = nullptr;
  int size = 0;
  int polys = 0;
  std::string error;
};

// Builds every job's tile, on `workers` threads (the calling one among them); each tile
// only reads the soup and writes its own result, so any number of workers gives the
// same tiles.
void buildTiles(const NavBuildSettings& s, const CleanSoup& soup, std::vector<TileJob>& jobs, int tileCells,
                int workers, std::vector<TileOut>& out) {
  // Sized before any thread starts and not resized afterwards, so references to its elements stay
  // valid.
  out = std::vector<TileOut>(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // next++ hands each index to exactly one worker. Whoever finishes early takes the next job,
    // which evens out tiles of differing cost.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      TileJob& job = jobs[i];
      if (job.tris.empty()) continue;
      TileOut& t = out[i];
      t.data = buildTile(t.ctx, s, soup, job, soup.bmin, tileCells, t.size, t.polys, t.error);
      // Swapping releases the memory at once, where clear() would keep the capacity.
      std::vector<int>().swap(job.tris);
    }
  };
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread is a worker itself; with workers at 1 no thread is
  // made.
  for (int w = 1; w < workers; ++w) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error& e) {
      log::warn("navmesh build: no worker thread ({}); building on fewer", e.what());
      break;
    }
  }
  work();
  // The threads use this function's locals by reference, so they must finish before it returns.
  for (std::thread& t : threads) t.join();
}

// The number of bits needed to number v items: 1 gives 0, 5 gives 3 and 8 gives 3.
int ceilLog2(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

}  // namespace

// Counts the cores this process is allowed to run on, which can be fewer than the machine has.
// hardware_concurrency() may answer 0, so the clamp ensures at least one worker.
int navBuildWorkers() {
  int cores = 0;
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) cores = CPU_COUNT(&set);
  if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMaxNavBuildWorkers);
}

NavMeshPtr NavMeshBuilder::build(const TriangleSoup& geometry, NavBuildResult& result) {
  result = {};
  const NavBuildSettings& s = settings_;
  auto fail = [&](std::string why) {
    result.ok = false;
    result.message = std::move(why);
    log::error("navmesh not built: {}", result.message);
    return NavMeshPtr{};
  };

  if (std::string bad = checkSettings(s); !bad.empty()) return fail("bad settings: " + bad);
  if (geometry.vertices.empty() || geometry.indices.empty()) return fail("the geometry is empty");

  int dropped = 0;
  CleanSoup soup = clean(geometry, dropped);
  if (soup.tris.empty())
    return fail(fmt::format("all {} triangles are degenerate or out of range", geometry.indices.size() / 3));
  if (dropped > 0) log::warn("navmesh build: skipped {} degenerate or out-of-range triangles", dropped);

  // Tiles are made of whole cells, so the side may grow: 32 / 0.3 rounds up to 107 cells, which is
  // 32.1 m.
  const int tileCells = std::max(1, static_cast<int>(std::ceil(s.tileSize / s.cellSize)));
  const float tileWorld = tileCells * s.cellSize;
  int gridW = 0, gridH = 0;
  rcCalcGridSize(soup.bmin, soup.bmax, s.cellSize, &gridW, &gridH);
  // Rounds up: 250 cells in tiles of 107 need (250 + 106) / 107 = 3 tiles.
  const int tilesX = std::max(1, (gridW + tileCells - 1) / tileCells);
  const int tilesY = std::max(1, (gridH + tileCells - 1) / tileCells);
  const int tileBits = ceilLog2(tilesX * tilesY);
  // Detour packs tile and polygon ids into 22 bits of a 32-bit reference.
  if (tileBits > 14)
    return fail(fmt::format("{} x {} tiles is more than a navmesh can address; raise the tile size", tilesX, tilesY));
  // Fewer tiles leave more polygons for each: 3 x 3 tiles take 4 bits, which is 16 slots, and
  // leave 18 bits, or 262144 polygons per tile.
  const int polyBits = 22 - tileBits;

  dtNavMeshParams meshParams{};
  rcVcopy(meshParams.orig, soup.bmin);
  meshParams.tileWidth = tileWorld;
  meshParams.tileHeight = tileWorld;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << polyBits;
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&meshParams))) return fail("Detour could not set up the navmesh");

  // Each triangle goes to every tile its bounds (grown by the tile border) overlap.
  std::vector<TileJob> jobs(static_cast<std::size_t>(tilesX) * tilesY);
  for (int ty = 0; ty < tilesY; ++ty)
    for (int tx = 0; tx < tilesX; ++tx) jobs[ty * tilesX + tx].x = tx, jobs[ty * tilesX + tx].y = ty;
  // Must equal the border buildTile() works out, 1.5 m by default; a smaller one would leave out
  // geometry that lies in a tile's margin.
  const float border = (std::ceil(s.agentRadius / s.cellSize) + 3) * s.cellSize;
  for (int t = 0; t < soup.triCount(); ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* p = &soup.verts[soup.tris[t * 3 + k] * 3];
      lo[0] = std::min(lo[0], p[0]), hi[0] = std::max(hi[0], p[0]);
      lo[1] = std::min(lo[1], p[2]), hi[1] = std::max(hi[1], p[2]);
    }
    auto cell = [&](float v, float o, int count) {
      // Clamped because the grown bounds can stick out of the grid at its edges. With 32.1 m
      // tiles, a triangle from 30 to 31 m grows to 28.5 to 32.5 m and so goes to columns 0 and 1.
      return std::clamp(static_cast<int>(std::floor((v - o) / tileWorld)), 0, count - 1);
    };
    int x0 = cell(lo[0] - border, soup.bmin[0], tilesX), x1 = cell(hi[0] + border, soup.bmin[0], tilesX);
    int y0 = cell(lo[1] - border, soup.bmin[2], tilesY), y1 = cell(hi[1] + border, soup.bmin[2], tilesY);
    for (int ty = y0; ty <= y1; ++ty)
      for (int tx = x0; tx <= x1; ++tx) {
        auto& tris = jobs[ty * tilesX + tx].tris;
        tris.insert(tris.end(), soup.tris.begin() + t * 3, soup.tris.begin() + t * 3 + 3);
      }
  }

  const int busyTiles =
      static_cast<int>(std::count_if(jobs.begin(), jobs.end(), [](const TileJob& j) { return !j.tris.empty(); }));
  // A positive workers_ overrides the core count. Workers beyond the number of tiles with
  // triangles would have nothing to do.
  const int workers = std::clamp(workers_ > 0 ? workers_ : navBuildWorkers(), 1, std::max(1, busyTiles));
  std::vector<TileOut> built;
  buildTiles(s, soup, jobs, tileCells, workers, built);

  RecastLog ctx;
  // Going by job order rather than finishing order keeps the mesh the same for any number of
  // workers.
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const TileJob& job = jobs[i];
    TileOut& tile = built[i];
    tile.ctx.passOn(ctx);
    if (!tile.error.empty()) log::error("{}", tile.error);
    unsigned char* data = tile.data;
    const int size = tile.size, polys = tile.polys;
    if (!data) continue;
    if (polys > meshParams.maxPolys) {
      log::error("navmesh tile ({}, {}) has {} polygons, more than {}; make tiles smaller", job.x, job.y, polys,
                 meshParams.maxPolys);
      dtFree(data);
      continue;
    }
    // DT_TILE_FREE_DATA hands the buffer to the mesh, but only if addTile() succeeds; after a
    // failure it must still be freed here.
    if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      continue;
    }
    ++result.tiles;
    result.polygons += polys;
  }
  if (ctx.warningCount() > 0)
    log::warn("navmesh build: Recast reported {} warnings, the first: {}", ctx.warningCount(), ctx.firstWarning());
  // An empty or rejected tile only leaves a gap; at this point the build fails only when no tile
  // brought in a polygon.
  if (result.polygons == 0) return fail("the geometry has no walkable surface for the agent");

  result.ok = true;
  result.message = fmt::format("{} polygons in {} of {} x {} tiles from {} triangles", result.polygons, result.tiles,
                               tilesX, tilesY, soup.triCount());
  log::info("navmesh built: {}", result.message);
  return mesh;
}

}  // namespace rl
