/*
 * Builds the helicopter and its two wreck stages from primitives and registers them as prefabs.
 * The stages are linked by prefab name: the live helicopter's health and flight components both
 * name the falling wreck, and the wreck's heli_blast names the burning remains. The live machine
 * and the falling wreck share one airframe function and one scale, so they match in shape and
 * differ in materials. The rotor sound is synthesised here too and attached to the live
 * helicopter.
 */
#include "scenes/HeliPrefabs.h"

#include "audio/AudioPause.h"
#include "enemies/EnemyVehicleHealth.h"
#include "enemies/HeliMotion.h"
#include "enemies/VehicleBlast.h"
#include "enemies/heli_blast.h"
#include "enemies/heli_controller.h"
#include "enemies/hi_bl_Turret.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/TurretPrefabs.h"
#include "scenes/PrefabParts.h"
#include "scenes/VehicleParts.h"

namespace rl {
namespace {

using prefab_parts::part;

// Applied to the Body child and not to the root, so sizes and offsets given on the root, such as
// the hull colliders, have to be multiplied by it to match. The 6.0 long cabin comes out 8.4 long.
constexpr float kScale = 1.4f;

// Materials by role, so the same airframe can be dressed live or burnt.
struct HeliLook {
  std::shared_ptr<Material> hull, dark, glass, metal;
};

HeliLook liveLook() {
  return {Material::make({0.27f, 0.31f, 0.24f, 1}, "heli_hull"), Material::make({0.14f, 0.15f, 0.14f, 1}, "heli_dark"),
          Material::make({0.08f, 0.12f, 0.16f, 1}, "heli_glass"), Material::make({0.2f, 0.21f, 0.22f, 1}, "heli_metal")};
}

// The returned values follow HeliLook's field order: the hull gets the lighter scorched tone,
// while dark, glass and metal share a single burnt material, so a change to that one shows on all
// three.
HeliLook burntLook() {
  auto burnt = Material::make({0.08f, 0.075f, 0.07f, 1}, "heli_burnt");
  auto scorched = Material::make({0.16f, 0.15f, 0.13f, 1}, "heli_scorched");
  return {scorched, burnt, burnt, burnt};
}

// The airframe without its rotors: nose along +z.
void airframe(Runtime& rt, Transform& b, const HeliLook& k) {
  part(rt, b, "Cabin", primitives::box({1.7f, 1.9f, 6.0f}), k.hull, {0, 0, 0.6f});
  part(rt, b, "Nose", primitives::sphere(0.5f, 16, 10), k.hull, {0, -0.15f, 3.7f}, {0, 0, 0}, {1.6f, 1.5f, 2.6f});
  part(rt, b, "FrontCanopy", primitives::sphere(0.5f, 14, 8), k.glass, {0, 0.9f, 2.7f}, {0, 0, 0}, {1.3f, 1.1f, 2.0f});
  part(rt, b, "RearCanopy", primitives::sphere(0.5f, 14, 8), k.glass, {0, 1.15f, 1.2f}, {0, 0, 0}, {1.3f, 1.1f, 1.9f});
  for (float x : {-0.95f, 0.95f}) {
    // Cylinders stand upright by default; the 90 degree pitch lays them along the nose, here and
    // for the exhausts, boom, pods and skids.
    part(rt, b, "Engine", primitives::cylinder(0.45f, 2.6f, 12), k.dark, {x, 0.9f, -0.6f}, {90, 0, 0});
    part(rt, b, "Exhaust", primitives::cylinder(0.3f, 0.5f, 10), k.metal, {x * 1.2f, 0.9f, -2.0f}, {90, 0, 0});
  }
  // Runs from z -2.0 back to -8.4; the cabin ends at -2.4, so the two overlap by 0.4 and no gap
  // shows at the joint.
  part(rt, b, "TailBoom", primitives::cylinder(0.38f, 6.4f, 12), k.hull, {0, 0.45f, -5.2f}, {90, 0, 0});
  part(rt, b, "Fin", primitives::box({0.16f, 2.1f, 1.3f}), k.hull, {0, 1.4f, -8.3f}, {-15, 0, 0});
  part(rt, b, "Stabiliser", primitives::box({2.6f, 0.1f, 0.8f}), k.hull, {0, 0.35f, -7.9f});
  part(rt, b, "Wings", primitives::box({4.6f, 0.14f, 1.2f}), k.hull, {0, -0.25f, 0.2f});
  for (float x : {-2.0f, -1.4f, 1.4f, 2.0f})
    part(rt, b, "RocketPod", primitives::cylinder(0.24f, 1.8f, 10), k.dark, {x, -0.6f, 0.3f}, {90, 0, 0});
  for (float x : {-1.0f, 1.0f}) {
    part(rt, b, "Skid", primitives::cylinder(0.07f, 4.4f, 8), k.metal, {x, -1.5f, 0.6f}, {90, 0, 0});
    // The roll takes its sign from x, which mirrors the two sides: -14 degrees at x = 1, 14 at x =
    // -1.
    for (float z : {-0.6f, 1.8f})
      part(rt, b, "Strut", primitives::box({0.08f, 0.7f, 0.12f}), k.metal, {x * 0.9f, -1.15f, z}, {0, 0, x * -14.0f});
  }
  part(rt, b, "Mast", primitives::cylinder(0.16f, 0.7f, 10), k.metal, {0, 1.3f, 0.3f});
}

// The unscaled root carries the collider, health, sound and flight, while the scaled Body below it
// carries the shape, the rotors and the chin cannon.
void buildHeli(GameObject& root) {
  Runtime& rt = root.runtime();
  root.setTag("Enemy");
  const HeliLook k = liveLook();
  GameObject& body = rt.createObject("Body", &root.transform());
  Transform& b = body.transform();
  b.setLocalScale(Vec3(kScale));
  airframe(rt, b, k);

  // Four blades (two crossing bars) on the hub, and a faint disc of their blur.
  GameObject& rotor = rt.createObject("MainRotor", &b);
  // The pivot lies on the mast's axis, so turning this one transform spins hub and blades in
  // place. The mast tops out at 1.65, inside the hub, which begins at about 1.6.
  rotor.transform().setLocalPosition({0, 1.72f, 0.3f});
  part(rt, rotor.transform(), "Hub", primitives::cylinder(0.3f, 0.25f, 10), k.dark, {0, 0, 0});
  part(rt, rotor.transform(), "Blades", primitives::box({14.0f, 0.07f, 0.5f}), k.dark, {0, 0, 0});
  part(rt, rotor.transform(), "Blades", primitives::box({0.5f, 0.07f, 14.0f}), k.dark, {0, 0, 0});
  auto blur = Material::make({0.1f, 0.1f, 0.1f, 0.16f}, "heli_rotor_blur");
  blur->blend = true;
  // Parented to the body and not to the rotor, as a plain disc looks the same at any angle. Its
  // radius of 7 matches half the 14 long blades.
  part(rt, b, "RotorDisc", primitives::cylinder(7.0f, 0.02f, 32), blur, {0, 1.72f, 0.3f});
  GameObject& tail = rt.createObject("TailRotor", &b);
  // Offset sideways to clear the fin: the fin reaches 0.08 from the centre line and the blades
  // begin at 0.19.
  tail.transform().setLocalPosition({0.22f, 1.6f, -8.6f});
  part(rt, tail.transform(), "Blades", primitives::box({0.06f, 2.4f, 0.26f}), k.dark, {0, 0, 0});
  part(rt, tail.transform(), "Blades", primitives::box({0.06f, 0.26f, 2.4f}), k.dark, {0, 0, 0});

  // The chin cannon turns toward its aim point once the gun is on; the muzzle lies clear
  // of the hull's collider whichever way it points ahead.
  GameObject& chin = rt.createObject("ChinGun", &b);
  chin.transform().setLocalPosition({0, -1.0f, 3.7f});
  part(rt, chin.transform(), "Ball", primitives::sphere(0.38f, 12, 8), k.dark, {0, 0, 0});
  part(rt, chin.transform(), "Barrel", primitives::cylinder(0.08f, 1.8f, 8), k.metal, {0, 0, 0.95f}, {90, 0, 0});
  GameObject& muzzle = rt.createObject("FirePosition", &chin.transform());
  // The barrel ends at 1.85, so shots start 0.1 beyond it. Pointing straight ahead, the muzzle is
  // (3.7 + 1.95) * 1.4 = 7.9 in front of the root, while the collider's front face is at (4.6 -
  // 0.9) * 1.4 = 5.2.
  muzzle.transform().setLocalPosition({0, 0, 1.95f});

  GameObject& smoke = vehicle_parts::smoke(rt, b, {0, 1.1f, -1.2f}, 0.8f).gameObject();
  smoke.setActive(false);

  // The hull takes the player's rounds.
  root.addComponent<BoxCollider>(Vec3(2.6f, 2.8f, 9.2f) * kScale, Vec3(0, 0, -0.9f) * kScale);
  EnemyVehicleHealth& health = root.addComponent<EnemyVehicleHealth>();
  health.Type = VehicleType::Heli;
  health.hitPoints = 360.0f;
  health.destroyedObj = kHeliWreckPrefab;
  health.smoke_part = &smoke;

  // Each helicopter has its own source, but they all play the one cached clip.
  AudioSource& rotorSound = root.addComponent<AudioSource>(heliRotorClip(), true);
  rotorSound.loop = true;
  rotorSound.spatialBlend = 1.0f;
  rotorSound.minDistance = 25.0f;
  rotorSound.maxDistance = 900.0f;
  rotorSound.volume = 0.9f;

  // The gun itself, off until the helicopter has hovered its while at the rally point.
  GameObject& weapon = rt.createObject("Weapon", &root.transform());
  // The gun's logic is kept apart from the cannon's model: with Weapon inactive the gun is off,
  // yet the cannon under Body stays visible.
  hi_bl_Turret& gun = weapon.addComponent<hi_bl_Turret>();
  gun.Canom = &chin.transform();
  gun.FirePosition = &muzzle.transform();
  gun.BulletPrefab = kEnemyTracerPrefab;
  // Sparks and flash hang from the muzzle and not from Weapon, so they follow the cannon as it
  // turns.
  gun.turretFireParticle = &vehicle_parts::muzzleSparks(rt, muzzle.transform());
  gun.muzzleFlash = &vehicle_parts::muzzleFlash(rt, muzzle.transform(), 1.2f);
  gun.RateFire = 0.5f;
  gun.damage = 3.0f;
  // Created without a clip; the gun gets the source and the shot sound separately.
  AudioSource& report = weapon.addComponent<AudioSource>(nullptr, false);
  report.spatialBlend = 1.0f;
  report.minDistance = 30.0f;
  report.maxDistance = 900.0f;
  gun.shotAudio = &report;
  gun.shotClip = heliCannonClip();
  weapon.setActive(false);
  AudioPause::govern(root, false);
  AudioPause::govern(weapon, false);

  HeliMotion& motion = root.addComponent<HeliMotion>();
  motion.mainRotor = &rotor.transform();
  motion.tailRotor = &tail.transform();
  motion.body = &b;

  heli_controller& flight = root.addComponent<heli_controller>();
  flight.weapon = &weapon;
  flight.Destroyed_Heli_Prefab = kHeliWreckPrefab;
  flight.air_strike_explosion = kVehicleBlastPrefab;
}

// What falls out of the sky: the burnt airframe with a broken rotor, burning; it drops
// onto what lies below and breaks up 2 s later.
void buildWreck(GameObject& root) {
  Runtime& rt = root.runtime();
  const HeliLook k = burntLook();
  GameObject& body = rt.createObject("Body", &root.transform());
  Transform& b = body.transform();
  b.setLocalScale(Vec3(kScale));
  // Only the Body is tilted, so the collider on the root keeps to the root's own axes.
  b.setLocalEulerAngles({8, 0, 22});
  airframe(rt, b, k);
  part(rt, b, "BrokenBlade", primitives::box({5.0f, 0.07f, 0.5f}), k.dark, {1.5f, 1.8f, 0.3f}, {0, 30, -12});
  part(rt, b, "BrokenBlade", primitives::box({3.2f, 0.07f, 0.5f}), k.dark, {-1.0f, 1.7f, 1.1f}, {0, -70, 20});
  vehicle_parts::fire(rt, b, {0, 1.0f, -0.5f}, 1.2f);
  vehicle_parts::fire(rt, b, {0, 0.6f, 2.0f}, 0.8f);
  vehicle_parts::smoke(rt, b, {0, 1.4f, -0.8f}, 1.4f);
  root.addComponent<BoxCollider>(Vec3(2.4f, 2.4f, 8.0f) * kScale, Vec3(0, 0, -0.5f) * kScale);
  // The live helicopter gets no rigid body here; this one has it so that gravity brings the wreck
  // down. The angular drag damps its tumbling.
  Rigidbody& fall = root.addComponent<Rigidbody>();
  fall.setMass(4000.0f);
  fall.setAngularDrag(2.0f);
  heli_blast& breakUp = root.addComponent<heli_blast>();
  breakUp.destroyedObj = kHeliWreckBurningPrefab;
  breakUp.Exp = kVehicleBlastPrefab;
  rt.createObject("Blast", &root.transform()).addComponent<VehicleBlast>();
}

// The second stage: the tail torn off and a column of smoke that stays over the crash.
void buildBurningWreck(GameObject& root) {
  Runtime& rt = root.runtime();
  const HeliLook k = burntLook();
  GameObject& tail = rt.createObject("Tail", &root.transform());
  Transform& t = tail.transform();
  t.setLocalScale(Vec3(kScale));
  t.setLocalPosition({3.0f, 0.5f, -4.0f});
  t.setLocalEulerAngles({0, 40, 75});
  part(rt, t, "TailBoom", primitives::cylinder(0.38f, 5.0f, 10), k.hull, {0, 0, 0}, {90, 0, 0});
  part(rt, t, "Fin", primitives::box({0.16f, 2.0f, 1.2f}), k.hull, {0, 0.9f, -2.4f});
  vehicle_parts::fire(rt, t, {0, 0.3f, 1.6f}, 0.7f);
  // Attached to the root, because the tail is scaled and rolled by 75 degrees and would pass both
  // on to the smoke.
  vehicle_parts::smoke(rt, root.transform(), {0, 2.0f, 0}, 2.2f);
  root.addComponent<BoxCollider>(Vec3(1.4f, 1.4f, 6.0f));
  root.addComponent<Rigidbody>().setMass(800.0f);
}

}  // namespace

void registerHeliPrefabs(Runtime& rt) {
  registerTurretPrefabs(rt);
  // Names already taken are left alone, so calling this again is harmless here and a prefab
  // registered earlier under the same name stays in force.
  if (!rt.findPrefab(kEnemyHeliPrefab)) rt.registerPrefab({kEnemyHeliPrefab, buildHeli});
  if (!rt.findPrefab(kHeliWreckPrefab)) rt.registerPrefab({kHeliWreckPrefab, buildWreck});
  if (!rt.findPrefab(kHeliWreckBurningPrefab)) rt.registerPrefab({kHeliWreckBurningPrefab, buildBurningWreck});
}

std::shared_ptr<AudioClip> heliRotorClip() {
  // Filled on the first call and kept for the life of the program, so the synthesis runs once and
  // later callers share the clip.
  static std::shared_ptr<AudioClip> clip;
  if (clip) return clip;
  // 22 blade slaps in 2 s (11 a second), each a thud of low noise, over a rumble and the
  // turbine's whine; the layers wrap round the loop's seam, so it repeats without a click.
  constexpr float kLoop = 2.0f, kFade = 0.25f;
  constexpr int kSlaps = 22;
  const SynthEnvelope crossfade{.attack = kFade, .release = kFade};
  SoundSynth s(kLoop, 73);
  s.looping();
  // Lasts 2.25 s in a 2 s loop: the last 0.25 s falls on the first 0.25 s, fading out while the
  // start fades in. Length and fade have to change together to keep the seam smooth.
  s.add(SynthNoise{.length = kLoop + kFade, .level = 1.4f, .lowPassHz = 110.0f, .envelope = crossfade});
  // Slaps start 2 / 22 = 0.091 s apart and last 0.085 s, so they do not run into each other. The
  // last starts at about 1.909 s and ends just before the seam, and the first slap of the next
  // round follows at the same spacing.
  for (int i = 0; i < kSlaps; ++i)
    s.add(SynthNoise{.start = kLoop * static_cast<float>(i) / kSlaps,
                     .length = 0.085f,
                     .level = 2.6f,
                     .lowPassHz = 420.0f,
                     .envelope = {.attack = 0.006f, .decay = 38.0f}});
  // The vibrato runs at 0.5 Hz, one whole cycle per loop, so the pitch at the seam is back where
  // it started.
  s.add(SynthTone{.hz = 2300.0f,
                  .vibratoHz = 1.0f / kLoop,
                  .vibratoDepth = 60.0f,
                  .length = kLoop + kFade,
                  .level = 0.03f,
                  .envelope = crossfade});
  // The layers' levels add up to well over 1, so the peaks are rounded off and limited before the
  // clip is made.
  clip = s.softClip().limit().clip("heli_rotor");
  return clip;
}

}  // namespace rl
