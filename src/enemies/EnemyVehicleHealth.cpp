/*
 * Takes a vehicle from its first hit to its wreck. Start looks up the wave system and, where the
 * flag asks for it, the riders; ApplyDamage then lowers the hit points and, once they run out,
 * does the kill's work in a fixed order: listeners, riders, report, wreck. The wreck comes last
 * because it destroys the vehicle whose fields the earlier steps read.
 */
#include "enemies/EnemyVehicleHealth.h"

#include "combat/CharacterDamage.h"
#include "common/MissionStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fx/CameraShake.h"
#include "platform/render/Camera.h"

namespace rl {

void wreckVehicle(GameObject& vehicle, const std::string& wreckPrefab) {
  Runtime& rt = vehicle.runtime();
  if (Camera* main = Camera::main())
    if (auto* shake = main->getComponent<CameraShake>()) {
      shake->setEnabled(true);
      shake->shake();
    }
  if (!wreckPrefab.empty()) {
    if (const Prefab* wreck = rt.findPrefab(wreckPrefab))
      rt.instantiate(*wreck, vehicle.transform().position(), vehicle.transform().localRotation());
    else
      log::warn("vehicle: no wreck prefab \"{}\"", wreckPrefab);
  }
  rt.destroy(vehicle);
}

void EnemyVehicleHealth::Start() {
  if (GameObject* waves = runtime().findWithTag("wavesystem"))
    WaveSystem = InterfaceRef<BattleReports>::on(*waves);
  if (EnemyPlayer_NotTurret)
    for (CharacterDamage* rider : gameObject().getComponentsInChildren<CharacterDamage>())
      ChildAI.emplace_back(rider);
}

void EnemyVehicleHealth::ApplyDamage(float damage) {
  if (destroyed_) return;
  hitPoints -= damage;
  // Tested before the kill check, so a helicopter felled by a single hit has its smoke switched on
  // too.
  if (hitPoints < 200.0f && Type == VehicleType::Heli && smoke_part) smoke_part->setActive(true);
  if (hitPoints > 0.0f) return;
  // Set ahead of the listeners, so one that damages this vehicle again returns at the top and the
  // kill counts once.
  destroyed_ = true;
  // The result screen pays for every humvee of the mission, reported or not.
  if (Type == VehicleType::Humvee) MissionStatics::humvee_destroyed += 1;
  for (auto& listener : onDestroyed)
    if (listener) listener();
  // A rider that has gone since Start, or has no agent or roster, is passed over.
  if (EnemyPlayer_NotTurret)
    for (const auto& rider : ChildAI)
      if (rider)
        if (auto* agent = rider->getComponent<NpcAgent>(); agent && agent->roster)
          agent->roster->unregisterAgent(*agent);
  if (WaveSystem) {
    switch (Type) {
      case VehicleType::Heli:
        WaveSystem->HeliKilled(0);
        break;
      case VehicleType::EnemyCar:
        WaveSystem->TankKilled(0);
        break;
      case VehicleType::Humvee:
        WaveSystem->HumveeKilled(0);
        break;
    }
  }
  wreckVehicle(gameObject(), destroyedObj);
}

}  // namespace rl
