/*
 * Turns a Detour navmesh into a flat byte record and back, so that a mesh built once can be reused
 * for the same input. keyOf hashes that input into the key that names the file and goes along with
 * each read and write. store writes the grid parameters, the build summary and then each tile's
 * raw bytes, and load takes them back in exactly that order, so the two must change together. load
 * fills its result only once the whole mesh has been accepted, so a failed load leaves the
 * caller's summary as it was.
 */
#include "platform/nav/NavMeshCache.h"

#include "platform/core/CacheFile.h"
#include "platform/core/ContentHash.h"
#include "platform/core/Log.h"

#include <DetourNavMesh.h>

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace rl {

namespace fs = std::filesystem;

namespace {

// Raise the version when the file layout changes.
constexpr CacheFileKind kNavMeshFile{{'R', 'L', 'N', 'A', 'V', 'M', 'S', 'H'}, 1, "navmesh", "geometry",
                                     // No mission map comes near this; a bigger file is not ours.
                                     512ull << 20};
// Raise when the builder makes a different mesh from the same input.
constexpr uint32_t kBuilderVersion = 1;

// Rounds up to a multiple of four: 5 becomes 8, while 8 stays 8.
std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// Whether a tile's counts add up to its size, laid out as Detour lays tile data out.
bool tileAddsUp(const unsigned char* data, std::size_t size) {
  // Has to come first, since the copy below reads a whole header.
  if (size < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  // Copied out rather than cast in place: the tile follows a message of any length, so its bytes
  // may not be aligned for the header's fields.
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
  // Negative counts would wrap to huge sizes in the sum below, and the upper bound keeps 4 *
  // detailTriCount within an int.
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return false;
  // Each section is padded on its own, so the rounding must be done per term and not once on the
  // total.
  std::size_t expected = align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * h.vertCount) +
                         align4(sizeof(dtPoly) * h.polyCount) + align4(sizeof(dtLink) * h.maxLinkCount) +
                         align4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                         align4(sizeof(float) * 3 * h.detailVertCount) + align4(4 * h.detailTriCount) +
                         align4(sizeof(dtBVNode) * h.bvNodeCount) +
                         align4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
  return expected == size;
}

// Pairs with dtAlloc, and holds a tile's bytes until the mesh takes them over.
struct DtFree {
  void operator()(unsigned char* p) const { dtFree(p); }
};

}  // namespace

// A setting that shapes the mesh must be hashed here too, or changing it would still find the mesh
// made with its old value.
uint64_t NavMeshCache::keyOf(const TriangleSoup& geometry, const NavBuildSettings& s) {
  ContentHash h;
  h.value(kBuilderVersion);
  h.value(static_cast<uint32_t>(DT_NAVMESH_VERSION));
  for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                  s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                  s.detailSampleMaxError, s.tileSize})
    h.value(f);
  h.value(s.vertsPerPoly);
  // Each length goes in ahead of its array, so the split between vertices and indices is part of
  // the hash.
  h.value(static_cast<uint64_t>(geometry.vertices.size()));
  h.bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vec3));
  h.value(static_cast<uint64_t>(geometry.indices.size()));
  h.bytes(geometry.indices.data(), geometry.indices.size() * sizeof(uint32_t));
  return h.done();
}

// Pads the key to sixteen hex digits, so 255 gives 00000000000000ff.navmesh. The extension must
// match the one store passes when pruning.
fs::path NavMeshCache::fileFor(uint64_t key) const { return folder_ / fmt::format("{:016x}.navmesh", key); }

NavMeshPtr NavMeshCache::load(uint64_t key, NavBuildResult& result, std::string& damage) const {
  const fs::path path = fileFor(key);
  std::optional<std::vector<unsigned char>> bytes = readCacheFile(path, kNavMeshFile, key, damage);
  if (!bytes) return nullptr;
  ByteReader r{bytes->data(), bytes->size()};
  dtNavMeshParams params{};
  int32_t tiles = 0, polygons = 0;
  uint32_t messageSize = 0, tileCount = 0;
  bool read = r.get(params.orig) && r.get(params.tileWidth) && r.get(params.tileHeight) && r.get(params.maxTiles) &&
              r.get(params.maxPolys) && r.get(tiles) && r.get(polygons) && r.get(messageSize);
  // Points into `bytes`, so it is good only while that buffer lives; the text is copied into the
  // result at the end.
  const unsigned char* message = nullptr;
  read = read && r.skip(messageSize, message) && r.get(tileCount);
  // maxTiles is known to be positive before it is cast to unsigned for the comparison, and its cap
  // of 16384 bounds what init allocates. The tile count was written twice, and both copies must
  // agree.
  bool sane = read && std::isfinite(params.tileWidth) && params.tileWidth > 0.0f &&
              std::isfinite(params.tileHeight) && params.tileHeight > 0.0f && params.maxTiles > 0 &&
              params.maxTiles <= (1 << 14) && params.maxPolys > 0 && tileCount <= static_cast<uint32_t>(params.maxTiles) &&
              static_cast<int32_t>(tileCount) == tiles;
  if (!sane) {
    damage = "its mesh settings are out of range";
    return nullptr;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    damage = "Detour refused its mesh settings";
    return nullptr;
  }
  int polygonsSeen = 0;
  for (uint32_t i = 0; i < tileCount; ++i) {
    uint32_t tileSize = 0;
    const unsigned char* at = nullptr;
    if (!r.get(tileSize) || !r.skip(tileSize, at) || !tileAddsUp(at, tileSize)) {
      damage = fmt::format("tile {} of {} is malformed", i + 1, tileCount);
      return nullptr;
    }
    // The mesh will free this block with dtFree, so it has to come from dtAlloc and cannot point
    // into the file buffer.
    std::unique_ptr<unsigned char, DtFree> data(static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM)));
    if (!data) {
      damage = "no memory for its tiles";
      return nullptr;
    }
    std::memcpy(data.get(), at, tileSize);
    polygonsSeen += reinterpret_cast<const dtMeshHeader*>(data.get())->polyCount;
    // Detour takes ownership only when addTile succeeds; on failure the unique_ptr still frees the
    // block.
    if (dtStatusFailed(mesh->addTile(data.get(), static_cast<int>(tileSize), DT_TILE_FREE_DATA, 0, nullptr))) {
      damage = fmt::format("Detour refused tile {} of {}", i + 1, tileCount);
      return nullptr;
    }
    data.release();  // the mesh owns it now
  }
  // Bytes left over, or a polygon sum that differs from the stored total, reject the file even
  // though each tile passed alone.
  if (r.left != 0 || polygonsSeen != polygons) {
    damage = "its tiles do not add up to the mesh it describes";
    return nullptr;
  }
  result.ok = true;
  result.tiles = tiles;
  result.polygons = polygons;
  result.message.assign(reinterpret_cast<const char*>(message), messageSize);
  // The newest-used files are the ones pruning keeps.
  touchCacheFile(path);
  return mesh;
}

bool NavMeshCache::store(uint64_t key, const dtNavMesh& mesh, const NavBuildResult& result) const {
  ByteWriter w;
  const dtNavMeshParams& params = *mesh.getParams();
  w.put(params.orig), w.put(params.tileWidth), w.put(params.tileHeight), w.put(params.maxTiles),
      w.put(params.maxPolys);
  std::vector<const dtMeshTile*> tiles;
  // getMaxTiles counts slots, and an unused slot has no header or data.
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header && tile->data) tiles.push_back(tile);
  w.put(static_cast<int32_t>(tiles.size()));
  // Must equal the sum of the tiles' polyCount, or load will turn the file down.
  w.put(static_cast<int32_t>(result.polygons));
  w.put(static_cast<uint32_t>(result.message.size()));
  w.put(result.message.data(), result.message.size());
  w.put(static_cast<uint32_t>(tiles.size()));
  for (const dtMeshTile* tile : tiles) {
    w.put(static_cast<uint32_t>(tile->dataSize));
    w.put(tile->data, static_cast<std::size_t>(tile->dataSize));
  }

  // Pruning follows a successful write, so a failed one costs no older mesh.
  if (!writeCacheFile(fileFor(key), kNavMeshFile, key, w.out)) return false;
  pruneCacheFolder(folder_, ".navmesh", kKeptFiles);
  return true;
}

}  // namespace rl
