#pragma once
// The level starter's flags that pieces below the mission's flow read: the helicopters
// wait for the tap to start. The level starter (level/game_starter) inherits them, so
// scene code names them through it.
namespace rl {

struct StarterStatics {
  static inline bool heli_work_started = false;  // helicopters idle until the tap to start
};

}  // namespace rl
