/*
 * Reads and writes cache files made of a fixed header followed by a payload, and trims the folder
 * that holds them. The writer builds the whole file in memory, writes it under a temporary name
 * and renames it. The reader checks size, magic, version, key, payload length and checksum in that
 * order and returns the payload alone. Pruning goes by modification time, which touching a file
 * renews, so a caller that touches files on use gets least-recently-used removal.
 */
#include "platform/core/CacheFile.h"

#include "platform/core/ContentHash.h"
#include "platform/core/Log.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>

namespace rl {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMagicSize = sizeof(CacheFileKind::magic);
// After the magic come the version (4 bytes), key, payload hash and payload size (8 each): offsets
// 8, 12, 20 and 28, with the payload at 36. The writer's put() calls and the reader's offsets must
// both follow this order.
constexpr std::size_t kHeaderSize = kMagicSize + 4 + 8 + 8 + 8;

template <typename T>
void put(std::vector<unsigned char>& out, const T& v) {
  const auto* p = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

template <typename T>
T at(const std::vector<unsigned char>& bytes, std::size_t offset) {
  T v;
  // Copying avoids a misaligned read, since the 8-byte key sits at offset 12. There is no bounds
  // check here, so callers must have checked the size.
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

}  // namespace

std::optional<std::vector<unsigned char>> readCacheFile(const fs::path& path, const CacheFileKind& kind, uint64_t key,
                                                        std::string& damage) {
  damage.clear();
  std::error_code ec;
  // A missing file is an ordinary miss, so damage stays empty.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(path, ec);
  // Checked before the buffer is allocated, so a huge file can't claim that much memory.
  if (ec || size > kind.largest) {
    damage = ec ? ec.message() : fmt::format("it is far larger than any {}", kind.what);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    damage = "it could not be read";
    return std::nullopt;
  }
  // The length test comes first: it keeps both memcmp and the header reads below inside the
  // buffer.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kind.magic, kMagicSize) != 0) {
    damage = fmt::format("it is not a {} file", kind.what);
    return std::nullopt;
  }
  const auto version = at<uint32_t>(bytes, kMagicSize);
  const auto fileKey = at<uint64_t>(bytes, kMagicSize + 4);
  const auto payloadHash = at<uint64_t>(bytes, kMagicSize + 12);
  const auto payloadSize = at<uint64_t>(bytes, kMagicSize + 20);
  const std::size_t left = bytes.size() - kHeaderSize;
  if (version != kind.version) {
    damage = fmt::format("it has layout {}, this build reads {}", version, kind.version);
    return std::nullopt;
  }
  if (fileKey != key) {
    damage = fmt::format("it was written for other {}", kind.input);
    return std::nullopt;
  }
  if (payloadSize != left) {
    damage = fmt::format("it holds {} bytes of {} where its header says {}", left, kind.what, payloadSize);
    return std::nullopt;
  }
  // Hashing comes last because it goes over the whole payload, while the tests above need only the
  // header.
  if (ContentHash::of(bytes.data() + kHeaderSize, left) != payloadHash) {
    damage = "its contents do not match their checksum";
    return std::nullopt;
  }
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderSize));
  return bytes;
}

bool writeCacheFile(const fs::path& path, const CacheFileKind& kind, uint64_t key,
                    const std::vector<unsigned char>& payload) {
  std::vector<unsigned char> file;
  file.reserve(kHeaderSize + payload.size());
  file.insert(file.end(), kind.magic, kind.magic + kMagicSize);
  put(file, kind.version);
  put(file, key);
  put(file, ContentHash::of(payload.data(), payload.size()));
  put(file, static_cast<uint64_t>(payload.size()));
  file.insert(file.end(), payload.begin(), payload.end());

  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  static std::atomic<unsigned> counter{0};
  fs::path temporary = path;
  // The process id and counter keep two processes, or two writes in one process, from sharing a
  // temporary file. It lies in the target's folder, so the rename stays on one file system.
  temporary += fmt::format(".{}-{}.part", static_cast<long>(::getpid()), counter++);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // The flush brings out write errors still held back by the stream's buffer. The enclosing
    // block closes the file before the rename.
    if (!out || !out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size())) ||
        !out.flush()) {
      log::warn("{} cache: could not write {}; it will be made again next time", kind.what, temporary.string());
      out.close();
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    log::warn("{} cache: could not put {} in place: {}", kind.what, path.string(), ec.message());
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

void pruneCacheFolder(const fs::path& folder, const std::string& extension, int keep) {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // extension() includes the dot, so the argument must too.
    if (it->path().extension() != extension) continue;
    std::error_code timeError;
    auto when = fs::last_write_time(it->path(), timeError);
    // A file whose time can't be read is neither counted nor removed.
    if (!timeError) files.emplace_back(when, it->path());
  }
  if (static_cast<int>(files.size()) <= keep) return;
  // Newest first, so everything from index keep onwards goes: with 5 files and keep = 3, those at
  // 3 and 4.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = static_cast<std::size_t>(keep); i < files.size(); ++i) fs::remove(files[i].second, ec);
}

void touchCacheFile(const fs::path& path) {
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
}

}  // namespace rl
