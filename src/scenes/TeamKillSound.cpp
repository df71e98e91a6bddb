/*
 * Synthesises one short clip, a burst of filtered noise running into a falling tone, and hands the
 * same shared clip to every caller.
 */
#include "scenes/TeamKillSound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

namespace rl {

std::shared_ptr<AudioClip> teamKillSound() {
  // Being a function-local static, it runs the synthesis on the first call alone.
  static const std::shared_ptr<AudioClip> clip = [] {
    // A squelch of band-limited hiss, then a falling tone with a little buzz.
    SoundSynth s(0.34f, 13);
    s.add(SynthNoise{.start = 0.0f,
                     .length = 0.05f,
                     .level = 0.16f,
                     .lowPassHz = 3400.0f,
                     .highPassHz = 500.0f,
                     .envelope = {.attack = 0.005f, .release = 0.02f}});
    // It starts at 0.05, as the hiss ends.
    s.add(SynthTone{.hz = 520.0f,
                    .hzEnd = 300.0f,
                    .start = 0.05f,
                    .length = 0.26f,
                    .level = 0.32f,
                    .envelope = {.attack = 0.008f, .release = 0.02f},
                    .partials = {{1.0f, 1.0f}, {2.0f, 0.25f}, {3.0f, 0.12f}}});
    return s.limit().clip("team_kill");
  }();
  return clip;
}

}  // namespace rl
