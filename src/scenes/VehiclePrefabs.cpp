#include "scenes/VehiclePrefabs.h"

#include "audio/AudioPause.h"
#include "enemies/EnemyVehicleHealth.h"
#include "enemies/VehicleDriver.h"
#include "enemies/VehicleGun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/VehicleSounds.h"

#include <memory>
#include <vector>

namespace rl {
namespace {

constexpr float kDrawnScale = 1.35f;

struct Paint {
  std::shared_ptr<Material> body, dark, glass, metal, skin;
};

Paint livePaint(Vec4 body) {
  return {Material::make(body, "vehicle_body"), Material::make({0.09f, 0.09f, 0.08f, 1}, "vehicle_tyre"),
          Material::make({0.12f, 0.17f, 0.22f, 1}, "vehicle_glass"),
          Material::make({0.22f, 0.23f, 0.22f, 1}, "vehicle_metal"),
          Material::make({0.42f, 0.40f, 0.30f, 1}, "vehicle_crew")};
}

// Burnt out: soot over what paint is left.
Paint charredPaint() {
  auto soot = Material::make({0.11f, 0.10f, 0.09f, 1}, "wreck_soot");
  auto rust = Material::make({0.25f, 0.14f, 0.08f, 1}, "wreck_rust");
  return {rust, soot, soot, soot, soot};
}

GameObject& part(Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                 Vec3 at, Vec3 euler = Vec3(0.0f), Vec3 scale = Vec3(1.0f)) {
  GameObject& o = parent.gameObject().runtime().createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles(euler);
  o.transform().setLocalScale(scale);
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(m));
  return o;
}

GameObject& pivot(Transform& parent, const char* name, Vec3 at) {
  GameObject& o = parent.gameObject().runtime().createObject(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

ParticleSystem& emitter(Transform& parent, const char* name, Vec3 at, float rate, float lifetime, float speed,
                        float size0, float size1, Vec4 c0, Vec4 c1, bool additive) {
  GameObject& o = parent.gameObject().runtime().createObject(name, &parent);
  o.transform().setLocalPosition(at);
  ParticleSystem& p = o.addComponent<ParticleSystem>();
  p.looping = true;
  p.rateOverTime = rate;
  p.maxParticles = static_cast<int>(rate * lifetime) + 8;
  p.startLifetime = lifetime;
  p.startSpeed = speed;
  p.spreadAngle = 22.0f;
  p.emitRadius = 0.6f;
  p.startSize = size0;
  p.endSize = size1;
  p.startColor = c0;
  p.endColor = c1;
  p.additive = additive;
  return p;
}

// A flash at the muzzle, hidden until the gun fires.
GameObject& muzzleFlash(Transform& muzzle, float size) {
  auto glow = Material::make({1.0f, 0.78f, 0.35f, 1}, "muzzle_flash");
  glow->unlit = true;
  GameObject& flash = part(muzzle, "Flash", primitives::sphere(size, 10, 6), glow, {0, 0, size}, {0, 0, 0},
                           {1, 1, 1.8f});
  flash.setActive(false);
  return flash;
}

AudioSource& sound3d(GameObject& on, std::shared_ptr<AudioClip> clip, bool loop, float minDistance,
                     float volume) {
  AudioSource& a = on.addComponent<AudioSource>(std::move(clip), loop);
  a.loop = loop;
  a.spatialBlend = 1.0f;
  a.minDistance = minDistance;
  a.maxDistance = 900.0f;
  a.volume = volume;
  return a;
}

// --- humvee: nose along +z, 4.9 m long, 2.2 m wide ---

struct HumveeParts {
  std::vector<Ref<Transform>> wheels;
  Transform* ring = nullptr;
  Transform* gun = nullptr;
};

HumveeParts humveeShape(Transform& t, const Paint& p, bool wreck) {
  HumveeParts out;
  part(t, "Body", primitives::box({2.2f, 0.85f, 4.7f}), p.body, {0, 0.95f, 0});
  part(t, "Hood", primitives::box({2.1f, 0.3f, 1.5f}), p.body, {0, 1.45f, 1.45f}, {6, 0, 0});
  part(t, "Cabin", primitives::box({2.1f, 0.75f, 2.3f}), p.body, {0, 1.75f, -0.45f});
  part(t, "Windscreen", primitives::box({1.9f, 0.5f, 0.08f}), p.glass, {0, 1.8f, 0.72f}, {-12, 0, 0});
  for (float x : {-1.06f, 1.06f})
    part(t, "SideWindow", primitives::box({0.06f, 0.42f, 1.7f}), p.glass, {x, 1.85f, -0.35f});
  part(t, "Grille", primitives::box({1.6f, 0.45f, 0.1f}), p.dark, {0, 1.15f, 2.36f});
  part(t, "Bumper", primitives::box({2.3f, 0.22f, 0.25f}), p.metal, {0, 0.7f, 2.45f});
  part(t, "RearBed", primitives::box({2.0f, 0.2f, 1.2f}), p.dark, {0, 1.42f, -1.9f});
  for (float x : {-1.05f, 1.05f})
    for (float z : {-1.55f, 1.55f}) {
      GameObject& hub = pivot(t, "Wheel", {x, 0.45f, z});
      part(hub.transform(), "Tyre", primitives::cylinder(0.45f, 0.38f, 16), p.dark, {0, 0, 0}, {0, 0, 90});
      part(hub.transform(), "Rim", primitives::box({0.4f, 0.5f, 0.12f}), p.metal, {x > 0 ? 0.05f : -0.05f, 0, 0});
      out.wheels.emplace_back(&hub.transform());
    }
  // The roof ring and its gun, with the gunner standing in the hatch.
  GameObject& ring = pivot(t, "GunRing", {0, 2.15f, -0.4f});
  out.ring = &ring.transform();
  part(ring.transform(), "Shield", primitives::box({1.1f, 0.55f, 0.08f}), p.metal, {0, 0.35f, 0.45f});
  part(ring.transform(), "Cupola", primitives::cylinder(0.55f, 0.12f, 14), p.metal, {0, 0.02f, 0});
  if (!wreck) {
    part(ring.transform(), "GunnerBody", primitives::capsule(0.25f, 0.9f, 10), p.skin, {0, 0.35f, -0.1f});
    part(ring.transform(), "GunnerHelmet", primitives::sphere(0.19f, 10, 8), p.body, {0, 0.92f, -0.1f});
  }
  GameObject& gun = pivot(ring.transform(), "Gun", {0, 0.55f, 0.3f});
  out.gun = &gun.transform();
  part(gun.transform(), "Receiver", primitives::box({0.22f, 0.22f, 0.6f}), p.dark, {0, 0, 0});
  part(gun.transform(), "Barrel", primitives::cylinder(0.05f, 1.2f, 8), p.dark, {0, 0, 0.85f}, {90, 0, 0});
  return out;
}

void buildHumvee(GameObject& root) {
  Transform& t = root.transform();
  GameObject& model = pivot(t, "Model", {0, 0, 0});
  model.transform().setLocalScale(Vec3(kDrawnScale));
  HumveeParts parts = humveeShape(model.transform(), livePaint({0.55f, 0.50f, 0.36f, 1}), false);
  root.addComponent<BoxCollider>(Vec3(2.3f, 2.6f, 4.9f) * kDrawnScale, Vec3(0, 1.3f, 0) * kDrawnScale);

  EnemyVehicleHealth& health = root.addComponent<EnemyVehicleHealth>();
  health.Type = VehicleType::Humvee;
  health.hitPoints = kHumveeHitPoints;
  health.destroyedObj = kHumveeWreckPrefab;

  VehicleDriver& driver = root.addComponent<VehicleDriver>();
  driver.speed = 7.0f;
  driver.turnRate = 55.0f;
  driver.standOff = 70.0f;
  driver.wheels = parts.wheels;
  driver.wheelRadius = 0.45f * kDrawnScale;
  driver.engine = &sound3d(root, humveeEngineClip(), true, 12.0f, 0.8f);

  GameObject& muzzle = pivot(*parts.gun, "Muzzle", {0, 0, 1.5f});
  NpcShooter& shooter = muzzle.addComponent<NpcShooter>();
  shooter.damage = 4.0f;
  shooter.shotInterval = 0.11f;
  shooter.burstMin = 4;
  shooter.burstMax = 7;
  shooter.burstPauseMin = 1.6f;
  shooter.burstPauseMax = 2.6f;
  shooter.range = 320.0f;
  shooter.baseSpread = 1.2f;
  shooter.spreadPerMetre = 0.015f;
  shooter.muzzle = &muzzle.transform();
  shooter.muzzleFlash = &muzzleFlash(muzzle.transform(), 0.18f);
  shooter.tracerColor = {1.0f, 0.55f, 0.25f, 1.0f};
  shooter.tracerSeconds = 0.08f;
  shooter.shotClip = roofGunClip();
  shooter.shotAudio = &sound3d(muzzle, nullptr, false, 20.0f, 1.0f);

  VehicleGun& gun = root.addComponent<VehicleGun>();
  gun.turret = parts.ring;
  gun.barrel = parts.gun;
  gun.shooter = &shooter;
  gun.traverseRate = 70.0f;
  gun.range = 300.0f;
  AudioPause::govern(root, false);
}

// --- tank: hull along +z, 7 m long, 3.5 m wide ---

struct TankParts {
  std::vector<Ref<Transform>> wheels;
  Transform* turret = nullptr;
  Transform* mantlet = nullptr;
  Transform* barrel = nullptr;
};

TankParts tankShape(Transform& t, const Paint& p, bool wreck) {
  TankParts out;
  part(t, "Hull", primitives::box({3.0f, 1.1f, 6.6f}), p.body, {0, 1.05f, 0});
  part(t, "Glacis", primitives::box({3.0f, 0.9f, 1.3f}), p.body, {0, 1.0f, 3.5f}, {-35, 0, 0});
  part(t, "Deck", primitives::box({2.6f, 0.2f, 2.0f}), p.metal, {0, 1.7f, -2.3f});
  for (float x : {-1.55f, 1.55f}) {
    part(t, "Track", primitives::box({0.65f, 1.0f, 7.0f}), p.dark, {x, 0.55f, 0});
    part(t, "Skirt", primitives::box({0.1f, 0.55f, 6.6f}), p.body, {x + (x > 0 ? 0.36f : -0.36f), 0.95f, 0});
    for (int k = 0; k < 6; ++k) {
      GameObject& hub = pivot(t, "RoadWheel", {x + (x > 0 ? 0.34f : -0.34f), 0.45f, -2.6f + 1.04f * k});
      part(hub.transform(), "Wheel", primitives::cylinder(0.38f, 0.12f, 12), p.metal, {0, 0, 0}, {0, 0, 90});
      part(hub.transform(), "Spoke", primitives::box({0.14f, 0.6f, 0.12f}), p.dark, {0, 0, 0});
      out.wheels.emplace_back(&hub.transform());
    }
  }
  GameObject& turret = pivot(t, "Turret", {0, 1.6f, -0.2f});
  out.turret = &turret.transform();
  Transform& tt = turret.transform();
  part(tt, "TurretBody", primitives::box({2.6f, 0.85f, 3.0f}), p.body, {0, 0.45f, 0});
  part(tt, "TurretFront", primitives::box({2.2f, 0.75f, 0.9f}), p.body, {0, 0.42f, 1.7f}, {-12, 0, 0});
  part(tt, "Bustle", primitives::box({2.2f, 0.6f, 1.0f}), p.body, {0, 0.5f, -1.9f});
  part(tt, "Hatch", primitives::cylinder(0.4f, 0.18f, 12), p.metal, {0.5f, 0.95f, -0.4f});
  if (!wreck) part(tt, "Commander", primitives::sphere(0.2f, 10, 8), p.skin, {0.5f, 1.2f, -0.4f});
  GameObject& mantlet = pivot(tt, "Mantlet", {0, 0.45f, 2.1f});
  out.mantlet = &mantlet.transform();
  part(mantlet.transform(), "Shield", primitives::box({0.8f, 0.55f, 0.4f}), p.metal, {0, 0, 0});
  GameObject& barrel = pivot(mantlet.transform(), "Barrel", {0, 0, 0.1f});
  out.barrel = &barrel.transform();
  part(barrel.transform(), "Tube", primitives::cylinder(0.11f, 4.6f, 10), p.metal, {0, 0, 2.3f}, {90, 0, 0});
  part(barrel.transform(), "Evacuator", primitives::cylinder(0.17f, 0.6f, 10), p.metal, {0, 0, 2.6f}, {90, 0, 0});
  part(barrel.transform(), "MuzzleBrake", primitives::cylinder(0.16f, 0.35f, 10), p.dark, {0, 0, 4.6f}, {90, 0, 0});
  return out;
}

void buildTank(GameObject& root) {
  Transform& t = root.transform();
  GameObject& model = pivot(t, "Model", {0, 0, 0});
  model.transform().setLocalScale(Vec3(kDrawnScale));
  TankParts parts = tankShape(model.transform(), livePaint({0.36f, 0.40f, 0.28f, 1}), false);
  root.addComponent<BoxCollider>(Vec3(3.6f, 2.7f, 7.2f) * kDrawnScale, Vec3(0, 1.35f, 0) * kDrawnScale);

  EnemyVehicleHealth& health = root.addComponent<EnemyVehicleHealth>();
  health.Type = VehicleType::EnemyCar;
  health.hitPoints = kTankHitPoints;
  health.destroyedObj = kTankWreckPrefab;

  VehicleDriver& driver = root.addComponent<VehicleDriver>();
  driver.speed = 3.6f;
  driver.turnRate = 28.0f;
  driver.standOff = 95.0f;
  driver.wheels = parts.wheels;
  driver.wheelRadius = 0.38f * kDrawnScale;
  driver.engine = &sound3d(root, tankEngineClip(), true, 18.0f, 0.95f);

  GameObject& muzzle = pivot(*parts.barrel, "Muzzle", {0, 0, 4.9f});
  NpcShooter& cannon = muzzle.addComponent<NpcShooter>();
  cannon.damage = 18.0f;
  cannon.range = 400.0f;
  cannon.baseSpread = 0.6f;
  cannon.spreadPerMetre = 0.012f;
  cannon.muzzle = &muzzle.transform();
  cannon.muzzleFlash = &muzzleFlash(muzzle.transform(), 0.6f);
  cannon.flashSeconds = 0.09f;
  cannon.tracerColor = {1.0f, 0.7f, 0.35f, 1.0f};
  cannon.tracerSeconds = 0.18f;
  cannon.shotClip = tankCannonClip();
  cannon.shotAudio = &sound3d(muzzle, nullptr, false, 40.0f, 1.0f);

  VehicleGun& gun = root.addComponent<VehicleGun>();
  gun.turret = parts.turret;
  gun.barrel = parts.barrel;
  gun.shooter = &cannon;
  gun.traverseRate = 22.0f;
  gun.elevationMax = 18.0f;
  gun.range = 380.0f;
  gun.laidWithin = 1.5f;
  gun.reloadSeconds = 6.5f;
  gun.firstShotDelay = 4.0f;
  gun.recoilDistance = 0.8f;
  AudioPause::govern(root, false);
}

// --- wrecks: the same shapes charred, the fire and the smoke over them; no collider, so
// a wreck that burns where the player stands neither traps him nor blinds his sight ---

void burn(GameObject& root, Vec3 seat, float size) {
  Transform& t = root.transform();
  ParticleSystem& fire = emitter(t, "Fire", seat, 36.0f, 0.9f, 2.2f, 1.3f * size, 0.3f * size,
                                 {1.0f, 0.62f, 0.2f, 0.95f}, {0.9f, 0.2f, 0.05f, 0.0f}, true);
  fire.spreadAngle = 18.0f;
  emitter(t, "Smoke", seat + Vec3(0, 1.0f, 0), 14.0f, 7.0f, 3.0f, 1.6f * size, 7.0f * size,
          {0.12f, 0.11f, 0.10f, 0.75f}, {0.3f, 0.3f, 0.3f, 0.0f}, false);
  GameObject& glow = pivot(t, "FireLight", seat + Vec3(0, 1.2f, 0));
  Light& light = glow.addComponent<Light>(LightType::Point);
  light.color = {1.0f, 0.55f, 0.25f};
  light.intensity = 2.2f;
  light.range = 14.0f * size;
}

void buildHumveeWreck(GameObject& root) {
  GameObject& model = pivot(root.transform(), "Model", {0, -0.25f, 0});
  model.transform().setLocalScale(Vec3(kDrawnScale));
  model.transform().setLocalEulerAngles({0, 0, 4});  // sagging on burst tyres
  humveeShape(model.transform(), charredPaint(), true);
  burn(root, Vec3(0, 1.6f, 0.4f) * kDrawnScale, 1.0f);
}

void buildTankWreck(GameObject& root) {
  GameObject& model = pivot(root.transform(), "Model", {0, -0.1f, 0});
  model.transform().setLocalScale(Vec3(kDrawnScale));
  TankParts parts = tankShape(model.transform(), charredPaint(), true);
  // The blast lifted the turret off its ring and dropped it askew; the barrel droops.
  parts.turret->setLocalPosition(parts.turret->localPosition() + Vec3(0.35f, 0.15f, -0.2f));
  parts.turret->setLocalEulerAngles({0, 38, -7});
  parts.mantlet->setLocalEulerAngles({9, 0, 0});
  burn(root, Vec3(0, 2.2f, -0.6f) * kDrawnScale, 1.3f);
}

}  // namespace

void registerVehiclePrefabs(Runtime& rt) {
  if (!rt.findPrefab(kHumveePrefab)) rt.registerPrefab({kHumveePrefab, buildHumvee});
  if (!rt.findPrefab(kTankPrefab)) rt.registerPrefab({kTankPrefab, buildTank});
  if (!rt.findPrefab(kHumveeWreckPrefab)) rt.registerPrefab({kHumveeWreckPrefab, buildHumveeWreck});
  if (!rt.findPrefab(kTankWreckPrefab)) rt.registerPrefab({kTankWreckPrefab, buildTankWreck});
}

}  // namespace rl
