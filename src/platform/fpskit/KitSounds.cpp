#include "platform/fpskit/KitSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/fpskit/ImpactSurface.h"

#include <cstdint>

namespace rl::kitsounds {

namespace {

// One generated sound: filtered noise over a decaying tone whose pitch may fall.
struct Recipe {
  const char* name;
  float seconds;
  float noise;       // loudness of the noise part
  float noiseDecay;  // per second
  float noiseHz;     // low-pass corner of the noise; 0 = white
  float tone;        // loudness of the tone part
  float toneHz;
  float toneDecay;
  float toneDrop = 0.0f;  // the pitch falls by this fraction over the sound
  uint32_t seed = 0x9E3779B9u;
};

std::shared_ptr<AudioClip> make(const Recipe& r) {
  // A few milliseconds of fade-in keep the start from clicking.
  constexpr float kAttack = 0.0025f;
  SoundSynth s(r.seconds, r.seed);
  s.add(SynthNoise{.level = r.noise, .lowPassHz = r.noiseHz, .envelope = {.attack = kAttack, .decay = r.noiseDecay}});
  s.add(SynthTone{.hz = r.toneHz,
                  .hzEnd = r.toneHz * (1.0f - r.toneDrop),
                  .level = r.tone,
                  .envelope = {.attack = kAttack, .decay = r.toneDecay}});
  return s.softClip().limit().clip(r.name);
}

}  // namespace

std::shared_ptr<AudioClip> impact(SurfaceKind surface) {
  static const std::shared_ptr<AudioClip> clips[kSurfaceKindCount] = {
      make({"impact_dirt", 0.18f, 0.8f, 30.0f, 570.0f, 0.3f, 70.0f, 25.0f}),
      make({"impact_concrete", 0.16f, 0.9f, 45.0f, 3700.0f, 0.2f, 180.0f, 40.0f}),
      make({"impact_metal", 0.35f, 0.35f, 60.0f, 5650.0f, 0.6f, 1450.0f, 11.0f, 0.05f}),
      make({"impact_wood", 0.14f, 0.5f, 50.0f, 1800.0f, 0.55f, 320.0f, 35.0f}),
      make({"impact_flesh", 0.15f, 0.7f, 35.0f, 370.0f, 0.35f, 90.0f, 30.0f}),
      make({"impact_water", 0.3f, 0.7f, 12.0f, 1250.0f, 0.2f, 600.0f, 18.0f, 0.5f}),
  };
  int i = static_cast<int>(surface);
  return clips[i >= 0 && i < kSurfaceKindCount ? i : 1];
}

std::shared_ptr<AudioClip> meleeHit() {
  static const auto clip = make({"melee_hit", 0.16f, 0.6f, 30.0f, 370.0f, 0.6f, 110.0f, 28.0f});
  return clip;
}

std::shared_ptr<AudioClip> shellTinkle() {
  static const auto clip =
      make({"shell_tinkle", 0.25f, 0.1f, 80.0f, 8100.0f, 0.5f, 3100.0f, 18.0f, 0.02f});
  return clip;
}

std::shared_ptr<AudioClip> grenadeBounce() {
  static const auto clip = make({"grenade_bounce", 0.12f, 0.4f, 60.0f, 2430.0f, 0.5f, 520.0f, 40.0f});
  return clip;
}

std::shared_ptr<AudioClip> breakage() {
  static const auto clip =
      make({"prop_break", 0.45f, 0.9f, 9.0f, 2100.0f, 0.3f, 240.0f, 14.0f, 0.3f});
  return clip;
}

std::shared_ptr<AudioClip> explosion() {
  static const auto clip = make({"explosion", 1.6f, 1.0f, 2.6f, 255.0f, 0.8f, 55.0f, 3.0f, 0.4f});
  return clip;
}

}  // namespace rl::kitsounds
