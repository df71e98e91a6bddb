#pragma once
// The one way the game reads a data file (tables, language files, fonts, sounds, textures):
// through SDL's file API, so the same call reads a desktop file or a packaged asset on a
// phone. On the desktop, where the path names a real file, anything but a regular file
// (a folder, a pipe, a device) is refused before it is opened.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace rl {

// Files larger than this are refused rather than read into memory.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t(256) << 20;

// The whole file, or nullopt with `error` saying why in words a log line can carry
// ("not found", "is a folder, not a file", ...).
std::optional<std::string> readDataFile(const std::filesystem::path& path, std::string& error);

}  // namespace rl
