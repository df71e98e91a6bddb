#include "platform/nav/NavMeshCache.h"

#include "platform/core/Log.h"

#include <DetourNavMesh.h>

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace rl {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'R', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise when the file layout changes.
constexpr uint32_t kFormatVersion = 1;
// Raise when the builder makes a different mesh from the same input.
constexpr uint32_t kBuilderVersion = 1;
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 4 + 8 + 8 + 8;
// No mission map comes near this; a bigger file is not ours.
constexpr std::uintmax_t kLargestFile = 512ull << 20;

// A fast 64-bit hash over whole words; it tells inputs apart and finds damage, nothing more.
class Hasher {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      word(w);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, size - i);
    word(tail ^ (static_cast<uint64_t>(size) << 56));
  }
  template <typename T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  uint64_t done() const {
    uint64_t h = h_;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
  }

 private:
  void word(uint64_t w) {
    h_ ^= w * 0x9E3779B97F4A7C15ull;
    h_ = ((h_ << 31) | (h_ >> 33)) * 0xBF58476D1CE4E5B9ull;
  }
  uint64_t h_ = 0x84222325CBF29CE4ull;
};

uint64_t hashOf(const unsigned char* data, std::size_t size) {
  Hasher h;
  h.bytes(data, size);
  return h.done();
}

// Appends plain values to a byte buffer.
struct Writer {
  std::vector<unsigned char> out;
  template <typename T>
  void put(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), p, p + sizeof v);
  }
  void put(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    out.insert(out.end(), p, p + size);
  }
};

// Reads plain values back, refusing to run past the end.
struct Reader {
  const unsigned char* p;
  std::size_t left;
  template <typename T>
  bool get(T& v) {
    if (left < sizeof v) return false;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    left -= sizeof v;
    return true;
  }
  bool skip(std::size_t n, const unsigned char*& at) {
    if (left < n) return false;
    at = p;
    p += n;
    left -= n;
    return true;
  }
};

std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// Whether a tile's counts add up to its size, laid out as Detour lays tile data out.
bool tileAddsUp(const unsigned char* data, std::size_t size) {
  if (size < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return false;
  std::size_t expected = align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * h.vertCount) +
                         align4(sizeof(dtPoly) * h.polyCount) + align4(sizeof(dtLink) * h.maxLinkCount) +
                         align4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                         align4(sizeof(float) * 3 * h.detailVertCount) + align4(4 * h.detailTriCount) +
                         align4(sizeof(dtBVNode) * h.bvNodeCount) +
                         align4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
  return expected == size;
}

struct DtFree {
  void operator()(unsigned char* p) const { dtFree(p); }
};

void prune(const fs::path& folder, int keep) {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".navmesh") continue;
    std::error_code timeError;
    auto when = fs::last_write_time(it->path(), timeError);
    if (!timeError) files.emplace_back(when, it->path());
  }
  if (static_cast<int>(files.size()) <= keep) return;
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = static_cast<std::size_t>(keep); i < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace

uint64_t NavMeshCache::keyOf(const TriangleSoup& geometry, const NavBuildSettings& s) {
  Hasher h;
  h.value(kBuilderVersion);
  h.value(static_cast<uint32_t>(DT_NAVMESH_VERSION));
  for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                  s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                  s.detailSampleMaxError, s.tileSize})
    h.value(f);
  h.value(s.vertsPerPoly);
  h.value(static_cast<uint64_t>(geometry.vertices.size()));
  h.bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vec3));
  h.value(static_cast<uint64_t>(geometry.indices.size()));
  h.bytes(geometry.indices.data(), geometry.indices.size() * sizeof(uint32_t));
  return h.done();
}

fs::path NavMeshCache::fileFor(uint64_t key) const { return folder_ / fmt::format("{:016x}.navmesh", key); }

NavMeshPtr NavMeshCache::load(uint64_t key, NavBuildResult& result, std::string& damage) const {
  damage.clear();
  const fs::path path = fileFor(key);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return nullptr;
  std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kLargestFile) {
    damage = ec ? ec.message() : "it is far larger than any mesh";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    damage = "it could not be read";
    return nullptr;
  }
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    damage = "it is not a navmesh file";
    return nullptr;
  }
  Reader header{bytes.data() + sizeof kMagic, bytes.size() - sizeof kMagic};
  uint32_t version = 0;
  uint64_t fileKey = 0, payloadHash = 0, payloadSize = 0;
  header.get(version), header.get(fileKey), header.get(payloadHash), header.get(payloadSize);
  if (version != kFormatVersion) {
    damage = fmt::format("it has layout {}, this build reads {}", version, kFormatVersion);
    return nullptr;
  }
  if (fileKey != key) {
    damage = "it was written for other geometry";
    return nullptr;
  }
  if (payloadSize != header.left) {
    damage = fmt::format("it holds {} bytes of mesh where its header says {}", header.left, payloadSize);
    return nullptr;
  }
  if (hashOf(header.p, header.left) != payloadHash) {
    damage = "its contents do not match their checksum";
    return nullptr;
  }

  Reader r = header;
  dtNavMeshParams params{};
  int32_t tiles = 0, polygons = 0;
  uint32_t messageSize = 0, tileCount = 0;
  bool read = r.get(params.orig) && r.get(params.tileWidth) && r.get(params.tileHeight) && r.get(params.maxTiles) &&
              r.get(params.maxPolys) && r.get(tiles) && r.get(polygons) && r.get(messageSize);
  const unsigned char* message = nullptr;
  read = read && r.skip(messageSize, message) && r.get(tileCount);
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
    std::unique_ptr<unsigned char, DtFree> data(static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM)));
    if (!data) {
      damage = "no memory for its tiles";
      return nullptr;
    }
    std::memcpy(data.get(), at, tileSize);
    polygonsSeen += reinterpret_cast<const dtMeshHeader*>(data.get())->polyCount;
    if (dtStatusFailed(mesh->addTile(data.get(), static_cast<int>(tileSize), DT_TILE_FREE_DATA, 0, nullptr))) {
      damage = fmt::format("Detour refused tile {} of {}", i + 1, tileCount);
      return nullptr;
    }
    data.release();  // the mesh owns it now
  }
  if (r.left != 0 || polygonsSeen != polygons) {
    damage = "its tiles do not add up to the mesh it describes";
    return nullptr;
  }
  result.ok = true;
  result.tiles = tiles;
  result.polygons = polygons;
  result.message.assign(reinterpret_cast<const char*>(message), messageSize);
  // The newest-used files are the ones pruning keeps.
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  return mesh;
}

bool NavMeshCache::store(uint64_t key, const dtNavMesh& mesh, const NavBuildResult& result) const {
  Writer w;
  const dtNavMeshParams& params = *mesh.getParams();
  w.put(params.orig), w.put(params.tileWidth), w.put(params.tileHeight), w.put(params.maxTiles),
      w.put(params.maxPolys);
  std::vector<const dtMeshTile*> tiles;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header && tile->data) tiles.push_back(tile);
  w.put(static_cast<int32_t>(tiles.size()));
  w.put(static_cast<int32_t>(result.polygons));
  w.put(static_cast<uint32_t>(result.message.size()));
  w.put(result.message.data(), result.message.size());
  w.put(static_cast<uint32_t>(tiles.size()));
  for (const dtMeshTile* tile : tiles) {
    w.put(static_cast<uint32_t>(tile->dataSize));
    w.put(tile->data, static_cast<std::size_t>(tile->dataSize));
  }

  Writer file;
  file.put(kMagic, sizeof kMagic);
  file.put(kFormatVersion);
  file.put(key);
  file.put(hashOf(w.out.data(), w.out.size()));
  file.put(static_cast<uint64_t>(w.out.size()));
  file.out.insert(file.out.end(), w.out.begin(), w.out.end());

  std::error_code ec;
  fs::create_directories(folder_, ec);
  static std::atomic<unsigned> counter{0};
  const fs::path target = fileFor(key);
  fs::path temporary = target;
  temporary += fmt::format(".{}-{}.part", static_cast<long>(::getpid()), counter++);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(file.out.data()), static_cast<std::streamsize>(file.out.size())) ||
        !out.flush()) {
      log::warn("navmesh cache: could not write {}; the mesh will be built again next time", temporary.string());
      out.close();
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    log::warn("navmesh cache: could not put {} in place: {}", target.string(), ec.message());
    fs::remove(temporary, ec);
    return false;
  }
  prune(folder_, kKeptFiles);
  return true;
}

}  // namespace rl
