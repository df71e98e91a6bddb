#pragma once
// The timedemo: one seeded mission played by the robot at full speed, a fixed 1/60 s of
// game time a frame, in the window (or headless), and the machine's figures for it at the
// end: frames, wall-clock seconds, frames a second, and the frame time that half and 99 %
// of the frames stay under. The same level, mode and seed play the same mission on every
// run, so two builds or two machines compare on the same work.
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace rl::app {

struct TimedemoOptions {
  int level = 1;
  int mode = 0;  // 0 campaign, 1 team deathmatch
  bool headless = false;
  int width = 1280, height = 720;
  uint64_t seed = 1;
  // Empty: a fresh save in a scratch folder, removed after (the player's save is not touched).
  std::filesystem::path saveDir;
};

struct TimedemoFigures {
  long long frames = 0;
  double seconds = 0.0;
  double fps = 0.0;
  double frame_ms_p50 = 0.0;
  double frame_ms_p99 = 0.0;
  // What the renderer drew, on average a frame (meshes and their triangles, the sun's
  // shadow map included).
  double draws_per_frame = 0.0;
  double triangles_per_frame = 0.0;
  bool won = false;
};

// Prints a line for people, then the same figures as one JSON line.
int runTimedemo(const TimedemoOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rl::app
