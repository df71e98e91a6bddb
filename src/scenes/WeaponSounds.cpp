#include "scenes/WeaponSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

#include <cstdint>
#include <initializer_list>
#include <map>

namespace rl {
namespace {

// A shot: a body of low-passed noise and a deep boom under it, a fast attack and an
// exponential tail, with a crack of white noise at the start. `weight` 0..1 runs from a
// carbine to an anti-materiel rifle.
std::shared_ptr<AudioClip> shot(const std::string& name, float weight, uint32_t seed) {
  SoundSynth s(0.25f + 0.55f * weight, seed);
  const SynthEnvelope tail{.attack = 0.0005f, .decay = 22.0f - 12.0f * weight};
  s.add(SynthNoise{.level = 0.8f, .lowPassHz = 1500.0f - 940.0f * weight, .envelope = tail});
  s.add(SynthNoise{.level = 2.1f + 2.8f * weight, .lowPassHz = 71.0f, .envelope = tail});
  s.add(SynthNoise{.length = 0.004f, .level = 0.6f});
  return s.softClip().limit().clip(name);
}

// Mechanical ticks at the given times: a short ring at `pitch` with a scrape of noise.
std::shared_ptr<AudioClip> clicks(const std::string& name, std::initializer_list<float> at, float seconds,
                                  float pitch) {
  SoundSynth s(seconds, 7);
  const SynthEnvelope tick{.decay = 160.0f};
  for (float start : at) {
    s.add(SynthTone{.hz = pitch, .start = start, .length = 0.04f, .level = 0.6f, .envelope = tick});
    s.add(SynthNoise{.start = start, .length = 0.04f, .level = 0.4f, .envelope = tick});
  }
  return s.limit().clip(name);
}

// The same seed for a name on every machine (std::hash may differ between libraries).
uint32_t seedFor(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

// An overheated barrel: a burst of steam that thins out, over a faint metal ring.
std::shared_ptr<AudioClip> hiss(const std::string& name) {
  SoundSynth s(1.4f, 11);
  s.add(SynthNoise{.level = 0.7f, .highPassHz = 2500.0f,
                   .envelope = {.attack = 0.03f, .decay = 1.6f, .release = 0.3f}});
  s.add(SynthNoise{.level = 0.3f, .lowPassHz = 1800.0f, .envelope = {.attack = 0.01f, .decay = 3.0f}});
  s.add(SynthTone{.hz = 1870.0f, .level = 0.12f, .envelope = {.decay = 2.5f}});
  return s.limit().clip(name);
}

// The gun against its stop: a dull knock of steel on steel.
std::shared_ptr<AudioClip> clunk(const std::string& name) {
  SoundSynth s(0.22f, 13);
  const SynthEnvelope knock{.attack = 0.001f, .decay = 30.0f};
  s.add(SynthTone{.hz = 180.0f, .hzEnd = 140.0f, .level = 0.7f, .envelope = knock,
                  .partials = {{1.0f, 1.0f}, {2.7f, 0.35f}}});
  s.add(SynthNoise{.length = 0.03f, .level = 0.35f, .lowPassHz = 900.0f, .envelope = knock});
  return s.limit().clip(name);
}

std::shared_ptr<AudioClip> generate(const std::string& name) {
  auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
  if (has("overheat")) return hiss(name);
  if (has("mount_stop")) return clunk(name);
  if (has("cooled")) return clicks(name, {0.0f, 0.09f, 0.3f}, 0.45f, 1700.0f);
  if (has("reload") || has("swap"))
    return clicks(name, {0.05f, 0.55f, 0.8f}, 1.0f, 900.0f);
  if (has("pump") || has("shell_in"))
    return clicks(name, {0.0f, 0.18f}, 0.35f, 700.0f);
  if (has("click") || has("pin"))
    return clicks(name, {0.0f}, 0.08f, 2200.0f);
  if (has("ready"))
    return clicks(name, {0.0f, 0.12f}, 0.25f, 1400.0f);
  if (has("throw") || has("melee")) return shot(name, 0.05f, 3);
  float weight = 0.3f;
  if (has("anti") || has("hmg"))
    weight = 1.0f;
  else if (has("bolt"))
    weight = 0.8f;
  else if (has("marksman") || has("mmg"))
    weight = 0.65f;
  else if (has("shotgun"))
    weight = 0.6f;
  else if (has("battle") || has("lmg"))
    weight = 0.45f;
  else if (has("flame"))
    weight = 0.9f;
  else if (has("rocket"))
    weight = 0.95f;
  return shot(name, weight, seedFor(name));
}

}  // namespace

std::shared_ptr<AudioClip> weaponSound(const std::string& name) {
  if (name.empty()) return nullptr;
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  auto& clip = cache[name];
  if (!clip) clip = generate(name);
  return clip;
}

}  // namespace rl
