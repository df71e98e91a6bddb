#include "scenes/VehicleSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

namespace rl {

std::shared_ptr<AudioClip> humveeEngineClip() {
  static std::shared_ptr<AudioClip> clip;
  if (clip) return clip;
  SoundSynth s(2.0f, 211);
  s.looping();
  s.add(SynthTone{.hz = 46.0f, .level = 0.35f, .partials = oddHarmonics(0.6f)});
  s.add(SynthNoise{.level = 1.2f, .lowPassHz = 120.0f});
  // A diesel's knock, 26 firings a second, one cylinder a little harder than the rest.
  constexpr int kKnocks = 52;
  for (int k = 0; k < kKnocks; ++k)
    s.add(SynthNoise{.start = 2.0f * static_cast<float>(k) / kKnocks,
                     .length = 0.05f,
                     .level = k % 4 == 0 ? 0.8f : 0.55f,
                     .lowPassHz = 700.0f,
                     .envelope = {.attack = 0.002f, .decay = 60.0f}});
  clip = s.limit(0.8f).clip("humvee_engine");
  return clip;
}

std::shared_ptr<AudioClip> tankEngineClip() {
  static std::shared_ptr<AudioClip> clip;
  if (clip) return clip;
  SoundSynth s(2.4f, 223);
  s.looping();
  s.add(SynthTone{.hz = 31.0f, .level = 0.45f, .partials = oddHarmonics(0.8f)});
  s.add(SynthNoise{.level = 2.0f, .lowPassHz = 80.0f});
  // A big engine's slower beat...
  constexpr int kKnocks = 36;
  for (int k = 0; k < kKnocks; ++k)
    s.add(SynthNoise{.start = 2.4f * static_cast<float>(k) / kKnocks,
                     .length = 0.07f,
                     .level = 0.7f,
                     .lowPassHz = 380.0f,
                     .envelope = {.attack = 0.003f, .decay = 40.0f}});
  // ...and the tracks' links clattering over the sprockets, bright and uneven.
  constexpr int kLinks = 26;
  for (int k = 0; k < kLinks; ++k)
    s.add(SynthNoise{.start = 2.4f * (static_cast<float>(k) + (k % 3 == 1 ? 0.3f : 0.0f)) / kLinks,
                     .length = 0.025f,
                     .level = 0.22f,
                     .highPassHz = 1800.0f,
                     .envelope = {.decay = 120.0f}});
  clip = s.limit(0.85f).clip("tank_engine");
  return clip;
}

std::shared_ptr<AudioClip> roofGunClip() {
  static std::shared_ptr<AudioClip> clip;
  if (clip) return clip;
  // Heavier than a rifle: a sharp crack, a chesty thump and a short ringing tail.
  SoundSynth s(0.45f, 229);
  s.add(SynthNoise{.length = 0.02f, .level = 1.0f, .envelope = {.decay = 90.0f}});
  s.add(SynthNoise{.level = 0.9f, .lowPassHz = 900.0f, .envelope = {.attack = 0.001f, .decay = 14.0f}});
  s.add(SynthTone{.hz = 82.0f, .hzEnd = 55.0f, .length = 0.25f, .level = 0.7f, .envelope = {.decay = 16.0f}});
  clip = s.softClip().limit().clip("roof_gun_shot");
  return clip;
}

std::shared_ptr<AudioClip> tankCannonClip() {
  static std::shared_ptr<AudioClip> clip;
  if (clip) return clip;
  // The blast at the muzzle, a deep pressure thump and the long roll back off the hills.
  SoundSynth s(2.6f, 233);
  s.add(SynthNoise{.length = 0.04f, .level = 1.2f, .envelope = {.decay = 70.0f}});
  s.add(SynthNoise{.level = 2.4f, .lowPassHz = 180.0f, .envelope = {.attack = 0.002f, .decay = 2.2f}});
  s.add(SynthTone{.hz = 58.0f, .hzEnd = 24.0f, .length = 0.7f, .level = 1.0f, .envelope = {.decay = 6.0f}});
  s.add(SynthNoise{.start = 0.35f, .level = 0.5f, .lowPassHz = 420.0f, .envelope = {.attack = 0.2f, .decay = 1.6f}});
  clip = s.softClip().limit().clip("tank_cannon");
  return clip;
}

}  // namespace rl
