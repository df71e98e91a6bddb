#pragma once
// The ground turret (a twin-barrelled gun on a sandbagged pedestal) and its wreck, the
// visible bullet every enemy gun shows, the rounds and rockets a vehicle weapon fires, and
// the blast vehicles go up in; with the guns' generated reports.
#include <memory>

namespace rl {

class AudioClip;
class Runtime;

inline constexpr const char* kGroundTurretPrefab = "ground_turret";
inline constexpr const char* kGroundTurretWreckPrefab = "ground_turret_wreck";
inline constexpr const char* kEnemyTracerPrefab = "enemy_tracer";
inline constexpr const char* kVehicleBlastPrefab = "vehicle_blast";
// A vehicle weapon's rounds (enemy_weapon_controller's bullet_prefab and rocket_prefab).
inline constexpr const char* kEnemyBulletPrefab = "enemy_bullet";
inline constexpr const char* kEnemyRocketPrefab = "enemy_rocket";
inline constexpr const char* kEnemyShotTag = "EnemyShot";

void registerTurretPrefabs(Runtime& runtime);

// A heavy gun's report and the helicopter's cannon.
std::shared_ptr<AudioClip> turretShotClip();
std::shared_ptr<AudioClip> heliCannonClip();

}  // namespace rl
