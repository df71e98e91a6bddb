#include "platform/core/DataFile.h"

#include <SDL2/SDL.h>

#include <system_error>

namespace rl {

namespace fs = std::filesystem;

namespace {

#if !defined(__ANDROID__)
// Empty when the path may be opened, else why not.
std::string refusal(const fs::path& path) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return "not found";
  if (ec) return "cannot be checked (" + ec.message() + ")";
  switch (status.type()) {
    case fs::file_type::regular:
      return {};
    case fs::file_type::directory:
      return "is a folder, not a file";
    case fs::file_type::fifo:
      return "is a pipe, not a file";
    case fs::file_type::character:
    case fs::file_type::block:
      return "is a device, not a file";
    case fs::file_type::socket:
      return "is a socket, not a file";
    default:
      return "is not a regular file";
  }
}
#endif

}  // namespace

std::optional<std::string> readDataFile(const fs::path& path, std::string& error) {
#if !defined(__ANDROID__)
  // On a phone a relative path names a packaged asset, which has no place on disk to check.
  if (std::string why = refusal(path); !why.empty()) {
    error = why;
    return std::nullopt;
  }
#endif
  SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!file) {
    error = std::string("cannot be opened (") + SDL_GetError() + ")";
    return std::nullopt;
  }
  std::string bytes;
  Sint64 size = SDL_RWsize(file);
  if (size > static_cast<Sint64>(kMaxDataFileBytes)) {
    SDL_RWclose(file);
    error = "is too large (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
  char chunk[64 * 1024];
  for (;;) {
    std::size_t got = SDL_RWread(file, chunk, 1, sizeof chunk);
    if (got == 0) break;
    if (bytes.size() + got > kMaxDataFileBytes) {
      SDL_RWclose(file);
      error = "is too large (more than " + std::to_string(kMaxDataFileBytes) + " bytes)";
      return std::nullopt;
    }
    bytes.append(chunk, got);
  }
  // SDL_RWread returns 0 both at the end and on an error; a short file is the error case.
  if (size > 0 && bytes.size() < static_cast<std::size_t>(size)) {
    error = std::string("could not be read to the end (") + SDL_GetError() + ")";
    SDL_RWclose(file);
    return std::nullopt;
  }
  SDL_RWclose(file);
  return bytes;
}

}  // namespace rl
