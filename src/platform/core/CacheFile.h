#pragma once
// The envelope of a file kept in the user's cache folder for what is slow to make and the
// same every time (a navigation mesh, a font atlas): the kind of file, its layout
// version, the key of the input it was made from, and the size and checksum of what it
// holds. A file cut short, altered, or written by another build or for another input is
// found out when read; a file is written to a temporary name and renamed into place, so
// a reader never sees half of one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rl {

struct CacheFileKind {
  char magic[8];
  uint32_t version;   // raise when the layout of what the file holds changes
  const char* what;   // for messages: "navmesh", "font atlas"
  const char* input;  // what the key is the hash of, for messages: "geometry", "fonts"
  std::uintmax_t largest;
};

// What the file at `path` holds. No value and an empty `damage` when there is no file;
// no value with `damage` saying why when it is there but unusable.
std::optional<std::vector<unsigned char>> readCacheFile(const std::filesystem::path& path, const CacheFileKind& kind,
                                                        uint64_t key, std::string& damage);
// Writes `payload` for `key` to `path` (its folder made if need be). False, with the
// reason logged, when it could not be written.
bool writeCacheFile(const std::filesystem::path& path, const CacheFileKind& kind, uint64_t key,
                    const std::vector<unsigned char>& payload);
// Keeps the `keep` newest files named *`extension` in `folder` and removes the rest.
void pruneCacheFolder(const std::filesystem::path& folder, const std::string& extension, int keep);
// Marks a file as just used, so pruning keeps it.
void touchCacheFile(const std::filesystem::path& path);

// Appends plain values to what a cache file will hold.
struct ByteWriter {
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
struct ByteReader {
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

}  // namespace rl
