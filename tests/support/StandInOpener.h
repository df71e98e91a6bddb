#pragma once
// A stand-in for the desktop's opener (xdg-open), first on PATH while it lives: it writes
// down how many arguments it was given and each of them, a line each.
#include "RuntimeFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace rl::test {

class StandInOpener {
 public:
  StandInOpener() {
    const std::filesystem::path script = dir_.path() / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"" << record().string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", (dir_.path().string() + ":" + oldPath_).c_str(), 1);
  }
  ~StandInOpener() { setenv("PATH", oldPath_.c_str(), 1); }
  std::filesystem::path record() const { return dir_.path() / "calls"; }
  // The lines written so far, after giving a started opener time to run.
  std::vector<std::string> calls(std::size_t expectedLines) const {
    for (int i = 0; i < 300; ++i) {
      if (lines().size() >= expectedLines && expectedLines > 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (expectedLines == 0 && i > 30) break;
    }
    return lines();
  }

 private:
  std::vector<std::string> lines() const {
    std::ifstream in(record());
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  TempDir dir_;
  std::string oldPath_;
};

}  // namespace rl::test
