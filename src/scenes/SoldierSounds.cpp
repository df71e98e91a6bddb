#include "scenes/SoldierSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

#include <array>
#include <string>

namespace rl {

// A short groan: a voiced tone sliding down, breathy at its start.
std::shared_ptr<AudioClip> soldierDeathCry() {
  static const std::shared_ptr<AudioClip> clip = [] {
    SoundSynth s(0.55f, 0x51D2A7E1u);
    s.add(SynthTone{.hz = 210.0f,
                    .hzEnd = 90.0f,
                    .level = 0.35f,
                    .envelope = {.attack = 0.03f, .decay = 4.5f},
                    .partials = {{1.0f, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.25f}}});
    s.add(SynthNoise{.level = 0.21f, .envelope = {.attack = 0.03f, .decay = 14.5f}});
    return s.limit().clip("soldier_die");
  }();
  return clip;
}

// The head-shot ping: two bright partials ringing out.
std::shared_ptr<AudioClip> soldierHeadShotPing() {
  static const std::shared_ptr<AudioClip> clip = [] {
    SoundSynth s(0.25f);
    s.add(SynthTone{.hz = 1800.0f,
                    .level = 0.5f,
                    .envelope = {.attack = 0.001f, .decay = 18.0f},
                    .partials = {{1.0f, 1.0f}, {2710.0f / 1800.0f, 0.6f}}});
    return s.limit().clip("head_shot");
  }();
  return clip;
}

// A body and its kit hitting the ground: a low thump and a rattle of gear.
std::shared_ptr<AudioClip> soldierBodyFall(int variant) {
  static const std::array<std::shared_ptr<AudioClip>, 2> clips = [] {
    std::array<std::shared_ptr<AudioClip>, 2> out;
    for (int v = 0; v < 2; ++v) {
      SoundSynth s(0.3f, 0x9E3779B9u + static_cast<uint32_t>(v));
      s.add(SynthTone{.hz = v == 0 ? 70.0f : 58.0f, .level = 0.6f, .envelope = {.decay = 14.0f}});
      s.add(SynthNoise{.level = 0.3f, .envelope = {.decay = 30.0f}});
      out[v] = s.limit().clip("body_fall_" + std::to_string(v));
    }
    return out;
  }();
  return clips[(variant % 2 + 2) % 2];
}

}  // namespace rl
