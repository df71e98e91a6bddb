#include "scenes/BombardmentPrefab.h"

#include "audio/AudioPause.h"
#include "enemies/ShellDrop.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/PrefabParts.h"

namespace rl {
namespace {

void buildShell(GameObject& root) {
  Transform& t = root.transform();
  auto steel = Material::make({0.16f, 0.16f, 0.15f, 1}, "shell_casing");
  prefab_parts::part(t, "Casing", primitives::cylinder(0.12f, 0.7f, 10), steel, {0, 0, 0});
  prefab_parts::part(t, "Nose", primitives::cone(0.12f, 0.3f, 10), steel, {0, -0.5f, 0}, {180, 0, 0});
  // The air it heats: a short streak of smoke above it, seen against the sky.
  prefab_parts::trail(t, "Streak", {0, 0.4f, 0},
                      {30.0f, 0.8f, 0.3f, 1.2f, {0.75f, 0.74f, 0.72f, 0.5f}, {0.7f, 0.7f, 0.7f, 0}});
  AudioSource& whistle = root.addComponent<AudioSource>(shellWhistleClip(), true);
  whistle.loop = false;
  whistle.spatialBlend = 1.0f;
  whistle.minDistance = 30.0f;
  whistle.maxDistance = 900.0f;
  whistle.volume = 0.7f;
  AudioPause::govern(root, false);
  root.addComponent<ShellDrop>().burstPrefab = kShellBurstPrefab;
}

// The column a shell throws up: a fireball's glow at its foot and earth and smoke rising
// well above the roofs, so that a burst 300 m off is seen from the posts. Its emitters put
// out one burst each, when the shell lands.
void buildBurst(GameObject& root) {
  Transform& t = root.transform();
  using prefab_parts::loopingEmitter;
  ParticleSystem& fire = loopingEmitter(
      t, "Fireball", {0, 1.0f, 0},
      {.rate = 0.0f, .lifetime = 0.7f, .maxParticles = 60, .speed = 9.0f, .spread = 70.0f, .radius = 1.0f,
       .size0 = 5.0f, .size1 = 1.5f, .color0 = {1.0f, 0.7f, 0.3f, 1.0f}, .color1 = {0.9f, 0.25f, 0.05f, 0.0f},
       .additive = true});
  ParticleSystem& earth = loopingEmitter(
      t, "Earth", {0, 0.5f, 0},
      {.rate = 0.0f, .lifetime = 5.0f, .maxParticles = 60, .speed = 11.0f, .spread = 22.0f, .radius = 1.5f,
       .size0 = 3.0f, .size1 = 14.0f, .color0 = {0.45f, 0.38f, 0.3f, 0.85f}, .color1 = {0.6f, 0.56f, 0.5f, 0.0f}});
  fire.looping = false;
  earth.looping = false;
  earth.gravityModifier = 0.25f;  // the earth thrown up falls back as the smoke thins
}

}  // namespace

void registerBombardmentPrefab(Runtime& rt) {
  if (!rt.findPrefab(kBombardmentShellPrefab)) rt.registerPrefab({kBombardmentShellPrefab, buildShell});
  if (!rt.findPrefab(kShellBurstPrefab)) rt.registerPrefab({kShellBurstPrefab, buildBurst});
}

std::shared_ptr<AudioClip> shellWhistleClip() {
  static std::shared_ptr<AudioClip> clip;
  if (clip) return clip;
  // A whistle falling in pitch over the second the shell is heard coming, on a hiss of air.
  SoundSynth s(1.4f, 233);
  s.add(SynthTone{.hz = 1500.0f, .hzEnd = 700.0f, .length = 1.4f, .level = 0.16f,
                  .envelope = {.attack = 0.3f, .release = 0.1f}});
  s.add(SynthNoise{.length = 1.4f, .level = 0.25f, .lowPassHz = 2400.0f, .envelope = {.attack = 0.4f, .release = 0.1f}});
  clip = s.limit().clip("shell_whistle");
  return clip;
}

}  // namespace rl
