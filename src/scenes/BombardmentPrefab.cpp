#include "scenes/BombardmentPrefab.h"

#include "audio/AudioPause.h"
#include "enemies/ShellDrop.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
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
  root.addComponent<ShellDrop>();
}

}  // namespace

void registerBombardmentPrefab(Runtime& rt) {
  if (!rt.findPrefab(kBombardmentShellPrefab)) rt.registerPrefab({kBombardmentShellPrefab, buildShell});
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
