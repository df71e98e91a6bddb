#pragma once
// A soldier of a team battle picks his fight: every so often the nearest soldier of the
// other side he can reach with his rifle (for the enemy side the player counts too), and
// turns his NpcAgent's target on him. The player's companions hold their ground and
// fire; the enemies go on hunting the player as the wave system told them to.
#include "platform/core/Component.h"

namespace rl {

class NpcAgent;

class TeamBattleSoldier : public Component {
 public:
  float pickInterval = 0.5f;  // seconds between choices
  float reach = 250.0f;       // metres: farther foes are left alone

  void Start() override;
  void Update() override;

  // Chooses now (tests call it; Update calls it every pickInterval).
  void pickTarget();

 private:
  float untilNext_ = 0.0f;
};

}  // namespace rl
