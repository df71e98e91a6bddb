/*
 * Caches one parsed result per process, keyed by the data directory and the exact bytes of its
 * files.
 */
#include "level/SharedGameTables.h"

#include "platform/core/DataFile.h"

#include <array>
#include <mutex>
#include <optional>
#include <string>

namespace rl {

namespace {

constexpr std::array<const char*, 3> kFiles = {"mission_map.json", "levels.json", "environments.json"};

struct Kept {
  std::filesystem::path dataDir;
  std::array<std::string, kFiles.size()> bytes;
  std::shared_ptr<const LoadResult<GameTables>> tables;
};

}  // namespace

std::shared_ptr<const LoadResult<GameTables>> sharedGameTables(const std::filesystem::path& dataDir) {
  static std::mutex guard;
  static Kept kept;
  std::array<std::string, kFiles.size()> bytes;
  bool readable = true;
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    std::string error;
    if (std::optional<std::string> text = readDataFile(dataDir / kFiles[i], error)) bytes[i] = std::move(*text);
    else readable = false;
  }
  // The files are read before the lock is taken; the comparison and the parsing happen under it,
  // so simultaneous callers with the same data parse once.
  std::lock_guard lock(guard);
  if (readable && kept.tables && kept.dataDir == dataDir && kept.bytes == bytes) return kept.tables;
  auto tables = std::make_shared<const LoadResult<GameTables>>(loadGameTables(dataDir));
  // Callers still holding the previous tables keep them alive through their own pointer.
  if (readable) kept = Kept{dataDir, std::move(bytes), tables};
  return tables;
}

}  // namespace rl
