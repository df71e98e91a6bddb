#pragma once
// The autoplay robot: plays missions from the saved state through the real game, as a
// player would. It answers the consent question, presses the menu's buttons by name
// (the language panel's OK, play, play next level, the first chapter after a chapter
// arrival), lets the mission pilot play each mission, and goes on from the result. After
// every mission it writes one JSON line: level, mode, won, kills, head_shots, coins_paid,
// levels_unlocked (after the mission), game_seconds, frames, and what the mission cost on
// this machine: wall_s, load_ms, bake_ms, frame_ms_p50, frame_ms_p99. With mode 1 it
// picks team deathmatch on the level selection instead of the next campaign level.
// Headless it is the --autoplay run; in the window it is the attract mode.
#include "MissionPilot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <iosfwd>

namespace rl::app {

class AutoplayDirector : public Component {
 public:
  int missionsWanted = 1;
  int mode = 0;  // 0 the campaign's next level, 1 team deathmatch
  std::ostream* out = nullptr;
  // Real seconds between two presses on the menus, so each screen is seen (and has
  // settled) before the next press.
  double pressInterval = 0.35;
  // Real seconds between two looks for a button to press: each look walks every object
  // by name, which a mission full of soldiers and effects feels in every frame.
  double lookInterval = 0.05;

  // A director with its pilot on an object that outlives scene loads.
  static AutoplayDirector& install(Runtime& runtime, int missions, std::ostream& out, int mode = 0);

  int missionsPlayed() const { return played_; }
  bool done() const { return played_ >= missionsWanted; }

  void Update() override;

 private:
  void report(const MissionOutcome& outcome);
  bool press(const char* name);

  Ref<MissionPilot> pilot_;
  int played_ = 0;
  double lastPress_ = -1e9;
  double lastLook_ = -1e9;
};

}  // namespace rl::app
