#pragma once
// What the mission's flow tells the in-game GUI: the end of the mission, the kill and
// death counters, the air strike's re-arming, and the in-play canvas it hides while the
// mission waits for the tap to start. The in-game GUI implements it; the mission scene
// hands it to the wave system, the level starter and the game end manager.
#include "platform/core/Ref.h"

namespace rl {

class GameObject;

class MissionScreen {
 public:
  virtual ~MissionScreen() = default;
  // The GUI takes the first end it is told of and ignores the rest.
  virtual void game_is_ended(bool won) = 0;
  virtual void UpdateDeathCounts() = 0;
  // The air strike may be called again.
  virtual void airStrikeReady() = 0;
  virtual Ref<GameObject> inPlayCanvas() const = 0;
};

}  // namespace rl
