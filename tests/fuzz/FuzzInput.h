#pragma once
// What every harness shares: the loaders read files, so each input is written to a
// scratch file first; the log is silenced so a run spends its time in the loaders.
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace rl::fuzz {

inline void quietLog() {
  static bool done = false;
  if (done) return;
  done = true;
  log::init();
  log::setLevel("off");
}

// A file holding exactly the input, named by the process so parallel jobs don't share one.
inline std::filesystem::path writeInput(const uint8_t* data, std::size_t size, const char* name) {
  std::error_code ec;
  static const std::filesystem::path dir = [&] {
    auto d = std::filesystem::temp_directory_path(ec) / ("ridgeline-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d, ec);
    return d;
  }();
  auto path = dir / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

inline std::filesystem::path dataDir() { return RL_DATA_DIR; }

// Reads a value the loader produced, so the reads stay in the build.
inline void keep(long long value) {
  static volatile long long sink = 0;
  sink = sink + value;
}

}  // namespace rl::fuzz
