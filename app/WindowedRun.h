#pragma once
// A run of the game in a window: the runtime follows the steady clock until the window is
// closed, or, with a screenshot requested, until that frame has been saved.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace rl::app {

struct WindowedOptions {
  std::string scene;  // empty: the game's first scene
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string screenshot;  // empty: none
  long long screenshotFrame = 60;
  bool debugDraw = false;  // collider and navmesh lines
  std::optional<uint64_t> seed;
  std::filesystem::path saveDir;
};

int runWindowed(const WindowedOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rl::app
