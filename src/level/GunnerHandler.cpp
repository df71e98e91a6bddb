#include "level/GunnerHandler.h"

#include "level/EnemyWaveSystem.h"
#include "level/game_starter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace rl {
namespace {

void showAll(const std::vector<Ref<GameObject>>& list, bool on) {
  for (const auto& o : list)
    if (o) o->setActive(on);
}

// The player's colliders sit on the rig under its root, which carries the tag.
bool isPlayer(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().compareTag("Player")) return true;
  return false;
}

}  // namespace

void GunnerHandler::OnEnable() { showAll(ObjsToOnOnGunner, true); }

void GunnerHandler::OnTriggerEnter(Collider& other) {
  if (Called || !isPlayer(other.gameObject())) return;
  Called = true;
  showAll(ObjsToOffOnGunner, false);
  showAll(ObjsToOnOnGunner, false);
  if (WaveSystem) {
    WaveSystem->GunnerEnemyPoints = MyEnemiesSpawningPoints;
    WaveSystem->SpawnMachineGunEnemiesNew();
    // The station's gun is the player's from now on: its model gives way to the one in hand.
    if (WaveSystem->StarterScript && transform().parent())
      WaveSystem->StarterScript->manGunStation(*transform().parent());
  } else {
    log::error("GunnerHandler: no wave system; the station starts no wave");
  }
  if (ThisGunnerObj) ThisGunnerObj->setActive(false);
}

}  // namespace rl
