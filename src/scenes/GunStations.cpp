/*
 * Fits out the gunner stations of the given environments. Each station that is set gets a gun
 * model, a beacon and a trigger sphere, and the GunnerHandler on the trigger receives these along
 * with the wave system and the station's enemy points. Everything is parented to the station, so
 * its active state alone hides or opens the whole set.
 */
#include "scenes/GunStations.h"

#include "level/EnemyWaveSystem.h"
#include "level/GunnerHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/PrefabParts.h"

namespace rl {
namespace {

constexpr float kTriggerRadius = 2.5f;

using prefab_parts::part;

// A ring of sandbags with a machine gun on its tripod, facing the station's way.
GameObject& stationModel(Transform& station) {
  auto sand = Material::make({0.62f, 0.55f, 0.40f, 1}, "sandbag");
  auto steel = Material::make({0.14f, 0.15f, 0.14f, 1}, "station_gun");
  GameObject& model = station.gameObject().runtime().createObject("StationGun", &station);
  Transform& t = model.transform();
  // Seven bags from -54 to 54 degrees on a circle of radius 1.6, leaving the back open for the
  // gunner. Each is yawed by its own angle to face outwards; k = 3 lands at about x 1.29, z 0.94.
  // Neighbours are about 0.5 apart and 0.9 wide, so they overlap without gaps.
  for (int k = -3; k <= 3; ++k) {
    const float a = glm::radians(18.0f * static_cast<float>(k));
    part(t, "Sandbags", primitives::box({0.9f, 0.55f, 0.45f}), sand, {1.6f * std::sin(a), 0.28f, 1.6f * std::cos(a)},
         {0, 18.0f * static_cast<float>(k), 0});
  }
  part(t, "Tripod", primitives::cylinder(0.05f, 1.0f, 8), steel, {0, 0.5f, 0.6f});
  part(t, "Receiver", primitives::box({0.2f, 0.22f, 0.7f}), steel, {0, 1.05f, 0.6f});
  // Pitched 90 degrees to lie along +z. It runs from 0.9 to 2.0 and so starts just inside the
  // receiver, which ends at 0.95.
  part(t, "Barrel", primitives::cylinder(0.045f, 1.1f, 8), steel, {0, 1.05f, 1.45f}, {90, 0, 0});
  return model;
}

GameObject& beacon(Transform& station) {
  auto glow = Material::make({1.0f, 0.8f, 0.2f, 0.85f}, "station_beacon");
  // Unlit keeps the beacon equally bright in any light, and blending is needed for its 0.85 alpha
  // to show.
  glow->unlit = true;
  glow->blend = true;
  return part(station, "Beacon", primitives::cone(0.5f, 1.2f, 12), glow, {0, 4.0f, 0}, {180, 0, 0});
}

}  // namespace

void addGunStations(Runtime& rt, const std::vector<EnvironmentObjects>& environments, EnemyWaveSystem& waves) {
  for (const EnvironmentObjects& env : environments)
    for (const GunStationObjects& s : env.gunners) {
      // A station reference may be empty; such an entry is skipped.
      if (!s.station) continue;
      Transform& station = *s.station;
      GameObject& trigger = rt.createObject("GunStationTrigger", &station);
      SphereCollider& zone = trigger.addComponent<SphereCollider>(kTriggerRadius, Vec3(0, 1.0f, 0));
      zone.setTrigger(true);
      GunnerHandler& handler = trigger.addComponent<GunnerHandler>();
      handler.ThisGunnerObj = &stationModel(station);
      handler.ObjsToOnOnGunner = {&beacon(station)};
      handler.WaveSystem = &waves;
      handler.MyEnemiesSpawningPoints = s.enemyPoints;
      station.gameObject().setActive(false);  // opened by the wave system after the last classic wave
    }
}

}  // namespace rl
