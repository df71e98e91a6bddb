/*
 * Builds the turret, its wreck and the things guns shoot, one builder function per prefab, each
 * filling in the root object it is handed. The prefabs refer to one another by name rather than by
 * pointer: the turret names its tracer and its wreck, the rocket names the blast as its effect.
 * registerTurretPrefabs ties the names to the builders, so a new builder does nothing until it is
 * added there. The two sound functions stand apart: each synthesises its clip on first use and
 * keeps it for later callers.
 */
#include "scenes/TurretPrefabs.h"

#include "audio/AudioPause.h"
#include "enemies/Damage.h"
#include "enemies/TurretBullet.h"
#include "enemies/enemy_bullet_mover.h"
#include "enemies/VehicleBlast.h"
#include "enemies/bl_Turret.h"
#include "enemies/hi_EnemyVehicleHealth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/PrefabParts.h"
#include "scenes/VehicleParts.h"

namespace rl {
namespace {

using prefab_parts::glow;
using prefab_parts::part;

// A streak of light, long and bright enough to be seen coming from a few hundred metres.
// It flies at the target's feet, so it passes under the eye of the one it is fired at.
void buildTracer(GameObject& root) {
  Runtime& rt = root.runtime();
  auto hot = glow({1.0f, 0.78f, 0.3f, 1.0f});
  // The box is 8 long and centred at -4, so it reaches from the head at the origin back to -8 and
  // trails behind the flight.
  part(rt, root.transform(), "Streak", primitives::box({0.2f, 0.2f, 8.0f}), hot, {0, 0, -4.0f});
  part(rt, root.transform(), "Head", primitives::sphere(0.45f, 8, 6), glow({1.0f, 0.95f, 0.7f, 1.0f}), {0, 0, 0});
  root.addComponent<TurretBullet>().speed = 110.0f;
}

// A vehicle gun's round: a short glowing streak that hurts what it runs into.
void buildRound(GameObject& root) {
  Runtime& rt = root.runtime();
  // The tracer above has neither this tag nor a Damage component; the turret's damage is set on
  // its bl_Turret instead.
  root.setTag(kEnemyShotTag);
  part(rt, root.transform(), "Streak", primitives::box({0.16f, 0.16f, 4.0f}), glow({1.0f, 0.72f, 0.28f, 1.0f}),
       {0, 0, -2.0f});
  root.addComponent<enemy_bullet_mover>();
  // The field must be named through DamageBase, because inside the class Damage the plain name
  // finds the class itself and hides the inherited field.
  root.addComponent<Damage>().DamageBase::Damage = 4;
}

// A rocket with a flare and a smoke trail; it bursts on what it strikes, hurting all
// within a few metres.
void buildRocket(GameObject& root) {
  Runtime& rt = root.runtime();
  root.setTag(kEnemyShotTag);
  Transform& t = root.transform();
  auto olive = Material::make({0.3f, 0.32f, 0.26f, 1}, "rocket_body");
  part(rt, t, "Casing", primitives::cylinder(0.12f, 1.4f, 10), olive, {0, 0, 0}, {90, 0, 0});
  part(rt, t, "Flare", primitives::sphere(0.3f, 10, 6), glow({1.0f, 0.8f, 0.45f, 1.0f}), {0, 0, -0.8f});
  // The shared smoke is made for a slow column, so its rate and lifetime are changed here from 9
  // and 6 seconds to 40 and 2, giving a dense, short trail. The puff sizes still follow from the
  // size argument: 0.3 makes them grow from 0.48 to 2.1.
  ParticleSystem& trail = vehicle_parts::smoke(rt, t, {0, 0, -0.9f}, 0.3f);
  trail.rateOverTime = 40.0f;
  trail.startLifetime = 2.0f;
  trail.startSpeed = 0.5f;
  root.addComponent<enemy_bullet_mover>().is_rocket = true;
  Damage& blast = root.addComponent<Damage>();
  blast.DamageBase::Damage = 25;
  blast.Explosive = true;
  blast.ExplosionRadius = 6.0f;
  blast.Effect = kVehicleBlastPrefab;
}

// Nothing is modelled here; the look of the blast is left to the VehicleBlast component, which the
// turret's wreck also carries on a child.
void buildBlast(GameObject& root) {
  root.addComponent<VehicleBlast>();
}

void buildTurret(GameObject& root) {
  Runtime& rt = root.runtime();
  root.setTag("Enemy");
  GameObject& model = rt.createObject("Model", &root.transform());
  Transform& m = model.transform();
  // The scale sits on the model alone and the root stays unscaled, so the collider below is
  // written in finished sizes. The sandbags' radius of 1.6 becomes 2.08, or 4.16 across, which the
  // 4.2 wide box just covers.
  m.setLocalScale(Vec3(1.3f));
  auto sand = Material::make({0.55f, 0.5f, 0.38f, 1}, "turret_sandbags");
  auto concrete = Material::make({0.52f, 0.52f, 0.5f, 1}, "turret_pad");
  auto olive = Material::make({0.3f, 0.34f, 0.24f, 1}, "turret_olive");
  auto steel = Material::make({0.14f, 0.15f, 0.15f, 1}, "turret_steel");
  part(rt, m, "Pad", primitives::cylinder(1.9f, 0.25f, 20), concrete, {0, 0.12f, 0});
  part(rt, m, "Sandbags", primitives::cylinder(1.6f, 0.85f, 16), sand, {0, 0.6f, 0});
  part(rt, m, "Pedestal", primitives::cylinder(0.35f, 1.1f, 12), steel, {0, 1.4f, 0});
  // The cannon: housing, shield and twin barrels swing together toward the aim point.
  GameObject& canom = rt.createObject("Canom", &m);
  canom.transform().setLocalPosition({0, 2.0f, 0});
  Transform& c = canom.transform();
  part(rt, c, "Housing", primitives::box({1.3f, 0.8f, 1.4f}), olive, {0, 0, 0});
  part(rt, c, "Shield", primitives::box({1.9f, 1.15f, 0.1f}), olive, {0, 0.05f, 0.8f});
  part(rt, c, "Sight", primitives::box({0.2f, 0.3f, 0.5f}), steel, {0.45f, 0.55f, 0.1f});
  // Cylinders stand upright, so a turn of 90 about x lays them along z. Each barrel, 2.5 long and
  // centred at 1.9, runs from 0.65, just inside the housing, to 3.15.
  for (float x : {-0.22f, 0.22f}) {
    part(rt, c, "Barrel", primitives::cylinder(0.09f, 2.5f, 10), steel, {x, 0, 1.9f}, {90, 0, 0});
    part(rt, c, "Brake", primitives::cylinder(0.14f, 0.3f, 10), steel, {x, 0, 3.1f}, {90, 0, 0});
  }
  part(rt, c, "AmmoBox", primitives::box({0.5f, 0.5f, 0.6f}), olive, {-0.85f, -0.1f, -0.1f});
  // One muzzle serves both barrels, midway between them and just past the brakes, which end at
  // 3.25. As a child of the cannon it swings with it.
  GameObject& muzzle = rt.createObject("FirePosition", &c);
  muzzle.transform().setLocalPosition({0, 0, 3.4f});

  // One box over the sandbags and the housing takes the player's rounds.
  root.addComponent<BoxCollider>(Vec3(4.2f, 3.4f, 4.2f), Vec3(0, 1.7f, 0));
  hi_EnemyVehicleHealth& health = root.addComponent<hi_EnemyVehicleHealth>();
  health.hitPoints = 250.0f;
  health.destroyedObj = kGroundTurretWreckPrefab;
  GameObject& smoke = vehicle_parts::smoke(rt, m, {0, 2.4f, -0.3f}, 0.6f).gameObject();
  // Built switched off and handed to the health component, since nothing in this builder turns it
  // on again.
  smoke.setActive(false);
  health.smoke_part = &smoke;

  bl_Turret& gun = root.addComponent<bl_Turret>();
  // The gun gets pointers into the model built above, so the cannon and its muzzle must exist
  // first and must live as long as the gun uses them.
  gun.Canom = &c;
  gun.FirePosition = &muzzle.transform();
  gun.BulletPrefab = kEnemyTracerPrefab;
  gun.turretFireParticle = &vehicle_parts::muzzleSparks(rt, muzzle.transform());
  gun.muzzleFlash = &vehicle_parts::muzzleFlash(rt, muzzle.transform(), 1.0f);
  gun.damage = 8.0f;
  gun.targetHeight = 2.0f;  // the aim settles 0.9 m below the point aimed at (at 60 frames a second)
  // The source starts without a clip; the gun receives the source and the sound separately.
  AudioSource& report = root.addComponent<AudioSource>(nullptr, false);
  report.spatialBlend = 1.0f;
  report.minDistance = 30.0f;
  report.maxDistance = 900.0f;
  gun.shotAudio = &report;
  gun.shotClip = turretShotClip();
  AudioPause::govern(root, false);
}

// Unlike the live turret it has no tag, collider or health, only charred parts at odd angles with
// fire, smoke and a blast.
void buildTurretWreck(GameObject& root) {
  Runtime& rt = root.runtime();
  GameObject& model = rt.createObject("Model", &root.transform());
  Transform& m = model.transform();
  m.setLocalScale(Vec3(1.3f));
  auto burnt = Material::make({0.09f, 0.08f, 0.07f, 1}, "wreck_burnt");
  auto sand = Material::make({0.36f, 0.33f, 0.26f, 1}, "wreck_sandbags");
  part(rt, m, "Sandbags", primitives::cylinder(1.7f, 0.6f, 16), sand, {0, 0.3f, 0}, {0, 0, 4});
  part(rt, m, "Housing", primitives::box({1.3f, 0.7f, 1.4f}), burnt, {0.3f, 0.8f, 0.2f}, {-25, 30, 18});
  part(rt, m, "Barrel", primitives::cylinder(0.09f, 2.5f, 8), burnt, {0.6f, 0.5f, 1.4f}, {70, 30, 0});
  part(rt, m, "Shield", primitives::box({1.9f, 1.1f, 0.1f}), burnt, {-1.2f, 0.35f, 0.9f}, {-70, 10, 0});
  vehicle_parts::fire(rt, m, {0.2f, 1.0f, 0.2f}, 0.7f);
  vehicle_parts::smoke(rt, m, {0.2f, 1.4f, 0.2f}, 0.8f);
  GameObject& blast = rt.createObject("Blast", &root.transform());
  blast.addComponent<VehicleBlast>();
}

}  // namespace

// Each name is looked up first, so a second call on the same runtime registers nothing twice, and
// a name that is already taken keeps its present builder.
void registerTurretPrefabs(Runtime& rt) {
  if (!rt.findPrefab(kEnemyTracerPrefab)) rt.registerPrefab({kEnemyTracerPrefab, buildTracer});
  if (!rt.findPrefab(kVehicleBlastPrefab)) rt.registerPrefab({kVehicleBlastPrefab, buildBlast});
  if (!rt.findPrefab(kEnemyBulletPrefab)) rt.registerPrefab({kEnemyBulletPrefab, buildRound});
  if (!rt.findPrefab(kEnemyRocketPrefab)) rt.registerPrefab({kEnemyRocketPrefab, buildRocket});
  if (!rt.findPrefab(kGroundTurretPrefab)) rt.registerPrefab({kGroundTurretPrefab, buildTurret});
  if (!rt.findPrefab(kGroundTurretWreckPrefab)) rt.registerPrefab({kGroundTurretWreckPrefab, buildTurretWreck});
}

std::shared_ptr<AudioClip> turretShotClip() {
  static std::shared_ptr<AudioClip> clip;
  if (clip) return clip;
  // Two barrels a breath apart: each a crack and a low thump with a short ring.
  SoundSynth s(0.9f, 53);
  // The second shot starts at 0.07 and its longest layer lasts 0.6, so it is over by 0.67, within
  // the 0.9 given to the synth.
  for (float at : {0.0f, 0.07f}) {
    s.add(SynthNoise{.start = at, .length = 0.04f, .level = 0.9f, .envelope = {.release = 0.04f}});
    s.add(SynthNoise{.start = at, .length = 0.6f, .level = 2.2f, .lowPassHz = 380.0f,
                     .envelope = {.attack = 0.002f, .decay = 9.0f}});
    s.add(SynthTone{.hz = 95.0f, .hzEnd = 48.0f, .start = at, .length = 0.35f, .level = 0.7f,
                    .envelope = {.decay = 11.0f, .release = 0.05f}});
  }
  // The layers overlap at levels up to 2.2, so the peaks are rounded by the soft clip before the
  // limiter sets the final level.
  clip = s.softClip().limit().clip("turret_shot");
  return clip;
}

std::shared_ptr<AudioClip> heliCannonClip() {
  static std::shared_ptr<AudioClip> clip;
  if (clip) return clip;
  // A short burst of three heavy rounds, dull and thudding at a distance.
  SoundSynth s(0.7f, 61);
  // The last round starts at 0.18 and its thump lasts 0.35, ending at 0.53, inside the 0.7 of the
  // clip; a fourth round would need that checked again.
  for (float at : {0.0f, 0.09f, 0.18f}) {
    s.add(SynthNoise{.start = at, .length = 0.03f, .level = 0.6f, .highPassHz = 900.0f,
                     .envelope = {.release = 0.03f}});
    s.add(SynthNoise{.start = at, .length = 0.35f, .level = 1.8f, .lowPassHz = 520.0f,
                     .envelope = {.attack = 0.002f, .decay = 14.0f}});
    s.add(SynthTone{.hz = 120.0f, .hzEnd = 70.0f, .start = at, .length = 0.2f, .level = 0.5f,
                    .envelope = {.decay = 16.0f, .release = 0.04f}});
  }
  clip = s.softClip().limit().clip("heli_cannon");
  return clip;
}

}  // namespace rl
