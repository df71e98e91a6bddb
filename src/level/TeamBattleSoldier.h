#pragma once
// A soldier of a team battle picks his fight: every so often the nearest soldier of the
// other side he can reach with his rifle (for the enemy side the player counts too), and
// turns his NpcAgent's target on him. The player's companions hold their ground and
// fire; the enemies go on hunting the player as the wave system told them to.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class NpcAgent;
class NpcRoster;

class TeamBattleSoldier : public Component {
 public:
  float pickInterval = 0.5f;  // seconds between choices
  float reach = 250.0f;       // metres: farther foes are left alone

  void Start() override;
  void Update() override;

  // Chooses now (tests call it; Update calls it every pickInterval).
  void pickTarget();

 private:
  // Found once and held: looking them up searches the whole scene.
  NpcRoster* roster();
  GameObject* player();

  float untilNext_ = 0.0f;
  Ref<NpcRoster> roster_;
  Ref<GameObject> player_;
};

}  // namespace rl
