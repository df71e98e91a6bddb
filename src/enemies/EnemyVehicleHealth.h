#pragma once
// A vehicle's health: it takes the player's hits, smokes when a helicopter is badly hit,
// turns into its wreck when the hit points run out, lets go of its riders and reports
// the kill to the wave system by its kind.
#include "combat/BattleReports.h"
#include "combat/VehicleHitTarget.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/Messages.h"

#include <functional>
#include <string>
#include <vector>

namespace rl {

class CharacterDamage;
class GameObject;

enum class VehicleType : int { Humvee = 0, EnemyCar = 1, Heli = 2 };

class EnemyVehicleHealth : public Component, public VehicleHitTarget {
 public:
  VehicleType Type = VehicleType::Humvee;
  std::string destroyedObj;  // the wreck's prefab
  bool EnemyPlayer_NotTurret = false;
  float hitPoints = 100.0f;
  std::vector<Ref<CharacterDamage>> ChildAI;
  InterfaceRef<BattleReports> WaveSystem;  // found by its tag
  Ref<GameObject> smoke_part;
  // Called once, when the hit points run out (before the wreck takes the vehicle's place).
  std::vector<std::function<void()>> onDestroyed;

  void ApplyDamage(float damage) override;
  bool destroyed() const { return destroyed_; }

  void Start() override;

  RL_MESSAGES(EnemyVehicleHealth, {msg::fpskit::ApplyDamage, &EnemyVehicleHealth::ApplyDamage})

 private:
  bool destroyed_ = false;
};

// Shakes the main camera and puts the wreck where the vehicle stood (shared by both kinds).
void wreckVehicle(GameObject& vehicle, const std::string& wreckPrefab);

}  // namespace rl
