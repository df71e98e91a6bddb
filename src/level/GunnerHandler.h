#pragma once
// A gun station of the classic flow: while it waits, its markers are shown; the first
// time the player walks into its trigger it hides them and the objects that make way for
// the gun, hands the wave system the station's own soldier points and starts the first
// machine-gun wave there. The wave system starts each later wave as the last one falls.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class EnemyWaveSystem;
class GameObject;
class Transform;

class GunnerHandler : public Component {
 public:
  Ref<GameObject> ThisGunnerObj;  // the station's marker
  Ref<EnemyWaveSystem> WaveSystem;
  std::vector<Ref<GameObject>> ObjsToOffOnGunner, ObjsToOnOnGunner;
  std::vector<Ref<Transform>> MyEnemiesSpawningPoints;
  bool Called = false;

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rl
