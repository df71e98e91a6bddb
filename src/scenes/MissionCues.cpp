/*
 * Generates short radio sounds from tones and noise and keeps one clip per cue. missionCue looks
 * in a static array and calls make on the first request; later requests get the same shared clip.
 * make lays chirps and squelches on a timeline in seconds, limits the mix and names the clip.
 */
#include "scenes/MissionCues.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

#include <array>

namespace rl {
namespace {

// A radio chirp: a tone with a little buzz, quick in and out.
SynthTone chirp(float hz, float hzEnd, float start, float length, float level = 0.3f) {
  // The pitch glides from hz to hzEnd, and equal values give a steady beep. The weaker second and
  // third partials add the buzz.
  return SynthTone{.hz = hz,
                   .hzEnd = hzEnd,
                   .start = start,
                   .length = length,
                   .level = level,
                   .envelope = {.attack = 0.008f, .release = 0.02f},
                   .partials = {{1.0f, 1.0f}, {2.0f, 0.25f}, {3.0f, 0.12f}}};
}

// The open and close of a radio channel: band-limited hiss.
SynthNoise squelch(float start, float length, float level = 0.18f) {
  return SynthNoise{.start = start,
                    .length = length,
                    .level = level,
                    .lowPassHz = 3400.0f,
                    .highPassHz = 500.0f,
                    .envelope = {.attack = 0.005f, .release = 0.03f}};
}

// The first number given to SoundSynth is the clip's length and must cover the last sound. In
// StartA the closing squelch ends at 0.54 + 0.07 = 0.61, inside 0.62.
std::shared_ptr<AudioClip> make(MissionCue cue) {
  switch (cue) {
    case MissionCue::StartA: {
      SoundSynth s(0.62f, 11);
      s.add(squelch(0.0f, 0.07f));
      s.add(chirp(620.0f, 880.0f, 0.09f, 0.16f));
      s.add(chirp(740.0f, 1040.0f, 0.30f, 0.22f));
      s.add(squelch(0.54f, 0.07f));
      return s.limit().clip("cue_start_a");
    }
    case MissionCue::StartB: {
      SoundSynth s(0.62f, 12);
      s.add(squelch(0.0f, 0.07f));
      // The chirps start at 0.09, 0.23 and 0.37, and each lasts 0.09, which leaves 0.05 of silence
      // between them.
      for (int i = 0; i < 3; ++i) s.add(chirp(880.0f, 940.0f, 0.09f + 0.14f * i, 0.09f));
      s.add(squelch(0.54f, 0.07f));
      return s.limit().clip("cue_start_b");
    }
    case MissionCue::Kill: {
      SoundSynth s(0.3f, 13);
      s.add(chirp(520.0f, 300.0f, 0.0f, 0.26f, 0.32f));
      return s.limit().clip("cue_kill");
    }
    case MissionCue::FirstKill: {
      SoundSynth s(0.55f, 14);
      s.add(chirp(660.0f, 660.0f, 0.0f, 0.12f));
      s.add(chirp(880.0f, 880.0f, 0.13f, 0.12f));
      s.add(chirp(1175.0f, 1175.0f, 0.26f, 0.26f));
      return s.limit().clip("cue_first_kill");
    }
    case MissionCue::BeforeSwitch: {
      SoundSynth s(0.8f, 15);
      s.add(squelch(0.0f, 0.08f));
      s.add(chirp(700.0f, 700.0f, 0.1f, 0.25f));
      s.add(chirp(700.0f, 700.0f, 0.42f, 0.25f));
      return s.limit().clip("cue_before_switch");
    }
    case MissionCue::AfterSwitch: {
      SoundSynth s(0.6f, 16);
      s.add(squelch(0.0f, 0.1f));
      s.add(chirp(500.0f, 900.0f, 0.12f, 0.4f));
      return s.limit().clip("cue_after_switch");
    }
    case MissionCue::AfterLastWave: {
      SoundSynth s(0.7f, 17);
      s.add(squelch(0.0f, 0.1f));
      s.add(chirp(420.0f, 420.0f, 0.14f, 0.18f));
      s.add(chirp(420.0f, 420.0f, 0.38f, 0.18f));
      return s.limit().clip("cue_after_last_wave");
    }
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> missionCue(MissionCue cue) {
  // The cue's enum value is the index, so the array needs a slot for each enumerator: StartA is 0
  // and AfterLastWave is 6. A new cue needs a larger array and a case in make.
  static std::array<std::shared_ptr<AudioClip>, 7> made;
  auto& clip = made[static_cast<std::size_t>(cue)];
  if (!clip) clip = make(cue);
  return clip;
}

// Returns both calls in a fixed order; the random draw is left to the caller.
std::vector<std::shared_ptr<AudioClip>> startingCues() {
  return {missionCue(MissionCue::StartA), missionCue(MissionCue::StartB)};
}

}  // namespace rl
