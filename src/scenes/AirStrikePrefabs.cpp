/*
 * Builds an aircraft and its missile out of primitive meshes and synthesises their two sounds.
 * registerAirStrikePrefabs() gives the runtime one builder per prefab name, and a builder fills in
 * the root object it is handed with meshes, lights, trails and a movement component. The jet knows
 * its missile only by prefab name and by a launch point object, so both registrations belong
 * together. Each clip is synthesised on first request and shared from then on.
 */
#include "scenes/AirStrikePrefabs.h"

#include "audio/AudioPause.h"
#include "enemies/MissileMovement.h"
#include "enemies/air_strike_movement.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/PrefabParts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rl {
namespace {


using prefab_parts::glow;
using prefab_parts::part;
using prefab_parts::trail;

// The meshes are children of the root and measured in unscaled units; the 1.6 scale set near the
// end enlarges them together, so new parts should be placed in the unscaled frame.
void buildJet(GameObject& root) {
  Runtime& rt = root.runtime();
  Transform& t = root.transform();
  auto hull = Material::make({0.36f, 0.40f, 0.38f, 1}, "jet_hull");
  auto dark = Material::make({0.16f, 0.18f, 0.18f, 1}, "jet_dark");
  auto canopy = Material::make({0.10f, 0.16f, 0.24f, 1}, "jet_canopy");
  // Nose forward (z), 17 units long, 13 across the wings.
  part(rt, t, "Fuselage", primitives::cylinder(0.95f, 12.0f, 18), hull, {0, 0, 0}, {90, 0, 0});
  // With the meshes centred on their own origins, the cone's base sits at 7.8 - 3.6 / 2 = 6.0,
  // which is the front end of the 12 unit fuselage. Changing either length means moving the nose.
  part(rt, t, "Nose", primitives::cone(0.95f, 3.6f, 18), hull, {0, 0, 7.8f}, {90, 0, 0});
  part(rt, t, "Canopy", primitives::sphere(0.7f, 16, 10), canopy, {0, 0.75f, 4.2f}, {0, 0, 0}, {1, 0.8f, 2.4f});
  // The opposite 18 degree turns sweep both wings back. A tip lies about 3.6 + 3 * cos(18) = 6.45
  // from the centre line and 0.93 behind the wing's middle, which is why the contrails start at x
  // = 6.4 and z = -1.6.
  part(rt, t, "WingLeft", primitives::box({6.0f, 0.22f, 3.2f}), hull, {-3.6f, -0.1f, -0.6f}, {0, -18, 0});
  part(rt, t, "WingRight", primitives::box({6.0f, 0.22f, 3.2f}), hull, {3.6f, -0.1f, -0.6f}, {0, 18, 0});
  part(rt, t, "TailLeft", primitives::box({2.6f, 0.16f, 1.6f}), hull, {-1.6f, 0.1f, -5.4f}, {0, -14, 0});
  part(rt, t, "TailRight", primitives::box({2.6f, 0.16f, 1.6f}), hull, {1.6f, 0.1f, -5.4f}, {0, 14, 0});
  part(rt, t, "Fin", primitives::box({0.18f, 2.6f, 2.0f}), hull, {0, 1.6f, -5.2f}, {-20, 0, 0});
  part(rt, t, "Intake", primitives::box({2.4f, 0.9f, 3.0f}), dark, {0, -0.6f, 1.0f});
  // Pylons with missiles under the wings.
  for (float x : {-3.0f, -1.9f, 1.9f, 3.0f})
    part(rt, t, "Pod", primitives::cylinder(0.18f, 2.2f, 10), dark, {x, -0.55f, -0.2f}, {90, 0, 0});
  part(rt, t, "Exhaust", primitives::cylinder(0.7f, 0.6f, 16), dark, {0, 0, -6.2f}, {90, 0, 0});
  part(rt, t, "Afterburner", primitives::sphere(0.6f, 14, 10), glow({1.0f, 0.62f, 0.22f, 1}), {0, 0, -6.6f},
       {0, 0, 0}, {1, 1, 1.6f});
  Light& light = root.addComponent<Light>(LightType::Point);
  light.color = {1.0f, 0.6f, 0.3f};
  light.intensity = 2.0f;
  light.range = 18.0f;
  // Contrails off the wing tips and the engine's haze.
  for (float x : {-6.4f, 6.4f})
    trail(t, "Contrail", {x, -0.1f, -1.6f}, {40.0f, 2.8f, 0.5f, 2.2f, {1, 1, 1, 0.55f}, {1, 1, 1, 0}});
  trail(t, "EngineHaze", {0, 0, -7.0f},
        {50.0f, 1.6f, 1.0f, 3.6f, {0.55f, 0.55f, 0.55f, 0.45f}, {0.6f, 0.6f, 0.6f, 0}});

  // The launch point is a child of the jet, so it moves and turns with it; under the 1.6 scale it
  // sits 1.92 units below the jet's origin, not 1.2.
  GameObject& launch = rt.createObject("MissileSpawnPos", &t);
  launch.transform().setLocalPosition({0, -1.2f, 1.0f});
  AudioSource& roar = root.addComponent<AudioSource>(jetRoarClip(), true);
  roar.loop = true;
  roar.spatialBlend = 1.0f;
  roar.minDistance = 40.0f;
  roar.maxDistance = 1200.0f;
  roar.volume = 0.9f;
  AudioPause::govern(root, false);

  // Drawn larger than life so it reads as an aircraft from the post, 200 units off.
  t.setLocalScale(Vec3(1.6f));
  air_strike_movement& flight = root.addComponent<air_strike_movement>();
  // Only the name is stored here, so the missile has to be registered under this same constant.
  flight.MissileToThrow = kAirStrikeMissilePrefab;
  flight.MissileSpawnPos = &launch;
}

// Splits the missile in two: the casing, fins, flare and flame hang under "Body", while the smoke,
// the light and the movement component belong to the root. MissileMovement receives both the body
// and the smoke object, so it can handle them separately.
void buildMissile(GameObject& root) {
  Runtime& rt = root.runtime();
  GameObject& body = rt.createObject("Body", &root.transform());
  Transform& b = body.transform();
  auto white = Material::make({0.85f, 0.86f, 0.84f, 1}, "missile_body");
  auto dark = Material::make({0.2f, 0.22f, 0.2f, 1}, "missile_fins");
  part(rt, b, "Casing", primitives::cylinder(0.22f, 2.6f, 12), white, {0, 0, 0}, {90, 0, 0});
  // The warhead's base meets the casing's front end: 1.65 - 0.7 / 2 = 1.3, half of the casing's
  // 2.6.
  part(rt, b, "Warhead", primitives::cone(0.22f, 0.7f, 12), dark, {0, 0, 1.65f}, {90, 0, 0});
  // Two thin plates crossing at right angles make four fins.
  part(rt, b, "FinsA", primitives::box({1.0f, 0.06f, 0.5f}), dark, {0, 0, -1.1f});
  part(rt, b, "FinsB", primitives::box({0.06f, 1.0f, 0.5f}), dark, {0, 0, -1.1f});
  part(rt, b, "Flare", primitives::sphere(0.42f, 12, 8), glow({1.0f, 0.85f, 0.5f, 1}), {0, 0, -1.55f}, {0, 0, 0},
       {1, 1, 1.8f});
  ParticleSystem& flame =
      trail(b, "Flame", {0, 0, -1.6f}, {80.0f, 0.18f, 0.9f, 0.2f, {1.0f, 0.75f, 0.35f, 1}, {1.0f, 0.3f, 0.05f, 0}});
  flame.additive = true;
  // The smoke trail sits on the missile itself (not the turned body) so it can be left behind.
  ParticleSystem& smoke = trail(root.transform(), "Trail", {0, 0, 0},
                                {70.0f, 3.0f, 0.9f, 4.0f, {0.86f, 0.85f, 0.82f, 0.8f}, {0.7f, 0.7f, 0.7f, 0}});
  Light& light = root.addComponent<Light>(LightType::Point);
  light.color = {1.0f, 0.7f, 0.35f};
  light.intensity = 1.5f;
  light.range = 10.0f;
  MissileMovement& m = root.addComponent<MissileMovement>();
  m.BoomSound = airStrikeBoomClip();
  m.trail = &smoke.gameObject();
  m.body = &body;
}

}  // namespace

// A name that is already registered is left alone, so calling this again, or after another builder
// took the name, changes nothing.
void registerAirStrikePrefabs(Runtime& rt) {
  if (!rt.findPrefab(kAirStrikeJetPrefab)) rt.registerPrefab({kAirStrikeJetPrefab, buildJet});
  if (!rt.findPrefab(kAirStrikeMissilePrefab)) rt.registerPrefab({kAirStrikeMissilePrefab, buildMissile});
}

std::shared_ptr<AudioClip> jetRoarClip() {
  // The function's own reference keeps the clip alive for the rest of the run, so later calls
  // return the same object without synthesising it again.
  static std::shared_ptr<AudioClip> clip;
  if (clip) return clip;
  // A turbine's whine over a broadband roar, 2.75 s round: every layer runs a quarter of a
  // second past the end, fading out there while its start fades in, so the loop's ends
  // meet in a crossfade.
  constexpr float kLoop = 2.75f, kFade = 0.25f;
  const SynthEnvelope crossfade{.attack = kFade, .release = kFade};
  SoundSynth s(kLoop, 41);
  s.looping();
  // Each layer lasts 2.75 + 0.25 = 3.0 s. The part from 2.75 to 3.0 s lands on the loop's first
  // quarter second, fading out exactly while the layer's start fades in. The extra length and both
  // envelope times must therefore stay equal to kFade.
  s.add(SynthNoise{.length = kLoop + kFade, .level = 1.8f, .lowPassHz = 107.0f, .envelope = crossfade});
  s.add(SynthNoise{.length = kLoop + kFade, .level = 0.21f, .lowPassHz = 1010.0f, .envelope = crossfade});
  // The whine drifts once round the loop, so its pitch meets itself at the seam.
  s.add(SynthTone{.hz = 1850.0f,
                  .vibratoHz = 1.0f / kLoop,
                  .vibratoDepth = 120.0f,
                  .length = kLoop + kFade,
                  .level = 0.05f,
                  .envelope = crossfade});
  clip = s.limit().clip("jet_roar");
  return clip;
}

std::shared_ptr<AudioClip> airStrikeBoomClip() {
  static std::shared_ptr<AudioClip> clip;
  if (clip) return clip;
  // A crack, a deep thump falling in pitch and a long rumbling tail.
  SoundSynth s(2.8f, 97);
  const SynthEnvelope rumble{.attack = 0.0011f, .decay = 1.6f};
  s.add(SynthNoise{.level = 1.3f, .lowPassHz = 293.0f, .envelope = rumble});
  s.add(SynthNoise{.level = 5.0f, .lowPassHz = 42.0f, .envelope = rumble});
  // The thump slides from 48 Hz down to 19 Hz within its one second.
  s.add(SynthTone{.hz = 48.0f, .hzEnd = 19.0f, .length = 1.0f, .level = 0.9f,
                  .envelope = {.decay = 5.0f, .release = 0.1f}});
  // The release is as long as the burst itself, so the crack fades from its first moment and is
  // gone after 30 ms.
  s.add(SynthNoise{.length = 0.03f, .level = 0.7f, .envelope = {.release = 0.03f}});
  // The layers' nominal levels add up to 1.3 + 5.0 + 0.9 + 0.7 = 7.9, so the mix is soft-clipped
  // before the limiter sets the final peak. Swapping the two steps would change the sound.
  clip = s.softClip().limit().clip("air_strike_boom");
  return clip;
}

}  // namespace rl
