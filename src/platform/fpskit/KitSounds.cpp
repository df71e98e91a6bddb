#include "platform/fpskit/KitSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/fpskit/ImpactSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace rl::kitsounds {

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

// One voice of a generated sound: filtered noise plus a decaying tone.
struct Recipe {
  const char* name;
  float seconds;
  float noise;       // loudness of the noise part
  float noiseDecay;  // per second
  float smoothing;   // 0 = white, towards 1 = dull (one-pole low-pass)
  float tone;        // loudness of the tone part
  float toneHz;
  float toneDecay;
  float toneDrop = 0.0f;  // the pitch falls by this fraction over the sound
  uint32_t seed = 0x9E3779B9u;
};

std::shared_ptr<AudioClip> make(const Recipe& r) {
  int frames = static_cast<int>(r.seconds * kRate);
  std::vector<float> samples(frames);
  uint32_t state = r.seed;
  float low = 0.0f, phase = 0.0f;
  for (int i = 0; i < frames; ++i) {
    float t = static_cast<float>(i) / kRate;
    state = state * 1664525u + 1013904223u;
    float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    low += (white - low) * (1.0f - r.smoothing);
    float hz = r.toneHz * (1.0f - r.toneDrop * t / r.seconds);
    phase += kTwoPi * hz / kRate;
    float s = r.noise * low * std::exp(-t * r.noiseDecay) +
              r.tone * std::sin(phase) * std::exp(-t * r.toneDecay);
    // A few milliseconds of fade-in keep the start from clicking.
    samples[i] = s * std::min(1.0f, t * 400.0f);
  }
  return AudioClip::fromSamples(r.name, samples, 1, kRate);
}

}  // namespace

std::shared_ptr<AudioClip> impact(SurfaceKind surface) {
  static const std::shared_ptr<AudioClip> clips[kSurfaceKindCount] = {
      make({"impact_dirt", 0.18f, 0.8f, 30.0f, 0.85f, 0.3f, 70.0f, 25.0f}),
      make({"impact_concrete", 0.16f, 0.9f, 45.0f, 0.35f, 0.2f, 180.0f, 40.0f}),
      make({"impact_metal", 0.35f, 0.35f, 60.0f, 0.2f, 0.6f, 1450.0f, 11.0f, 0.05f}),
      make({"impact_wood", 0.14f, 0.5f, 50.0f, 0.6f, 0.55f, 320.0f, 35.0f}),
      make({"impact_flesh", 0.15f, 0.7f, 35.0f, 0.9f, 0.35f, 90.0f, 30.0f}),
      make({"impact_water", 0.3f, 0.7f, 12.0f, 0.7f, 0.2f, 600.0f, 18.0f, 0.5f}),
  };
  int i = static_cast<int>(surface);
  return clips[i >= 0 && i < kSurfaceKindCount ? i : 1];
}

std::shared_ptr<AudioClip> meleeHit() {
  static const auto clip = make({"melee_hit", 0.16f, 0.6f, 30.0f, 0.9f, 0.6f, 110.0f, 28.0f});
  return clip;
}

std::shared_ptr<AudioClip> shellTinkle() {
  static const auto clip =
      make({"shell_tinkle", 0.25f, 0.1f, 80.0f, 0.1f, 0.5f, 3100.0f, 18.0f, 0.02f});
  return clip;
}

std::shared_ptr<AudioClip> grenadeBounce() {
  static const auto clip = make({"grenade_bounce", 0.12f, 0.4f, 60.0f, 0.5f, 0.5f, 520.0f, 40.0f});
  return clip;
}

std::shared_ptr<AudioClip> breakage() {
  static const auto clip =
      make({"prop_break", 0.45f, 0.9f, 9.0f, 0.55f, 0.3f, 240.0f, 14.0f, 0.3f});
  return clip;
}

std::shared_ptr<AudioClip> explosion() {
  static const auto clip = make({"explosion", 1.6f, 1.0f, 2.6f, 0.93f, 0.8f, 55.0f, 3.0f, 0.4f});
  return clip;
}

}  // namespace rl::kitsounds
