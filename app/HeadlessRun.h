#pragma once
// A run of the game with no window: the runtime steps a fixed 1/60 s per frame.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace rl::app {

struct HeadlessOptions {
  long long frames = 60;
  std::string scene;  // empty: the game's first scene
  std::optional<uint64_t> seed;
  std::filesystem::path saveDir;
  // Missions the autoplay robot plays (0: none; the run then lasts `frames`).
  int autoplay = 0;
  int autoplayMode = 0;
  // A console script to run (empty: none). With one, the run lasts until the script says
  // "quit" (or `frames`, when that was given), and the console's lines go to the output.
  std::filesystem::path exec;
  bool framesGiven = false;  // what the robot picks on the menu: 0 the campaign, 1 team deathmatch
};

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rl::app
