#include "audio/MissionMusic.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

#include <array>
#include <vector>

namespace rl {
namespace {

using Chord = std::array<float, 3>;

// Sustained chords, each swelling over one and a half windows so it overlaps the next.
void addPad(SoundSynth& s, const std::vector<Chord>& chords, float chordSeconds, float level) {
  for (std::size_t c = 0; c < chords.size(); ++c)
    for (float hz : chords[c])
      s.add(SynthTone{.hz = hz,
                      .start = static_cast<float>(c) * chordSeconds,
                      .length = 1.5f * chordSeconds,
                      .level = level,
                      .envelope = {.swell = true},
                      .partials = {{1.0f, 1.0f}, {1.004f, 0.5f}, {0.5f, 0.4f}}});
}

// A low drum: a falling thump with a breath of noise on its front.
void addDrum(SoundSynth& s, float at, float level) {
  s.add(SynthTone{.hz = 90.0f, .hzEnd = 48.0f, .start = at, .length = 0.35f, .level = level,
                  .envelope = {.attack = 0.003f, .decay = 11.0f}});
  s.add(SynthNoise{.start = at, .length = 0.08f, .level = level * 0.35f, .lowPassHz = 900.0f,
                   .envelope = {.decay = 40.0f}});
}

// A bright tick on the off-beats, like a muted snare.
void addTick(SoundSynth& s, float at, float level) {
  s.add(SynthNoise{.start = at, .length = 0.06f, .level = level, .lowPassHz = 6000.0f, .highPassHz = 1800.0f,
                   .envelope = {.attack = 0.002f, .decay = 55.0f}});
}

std::shared_ptr<AudioClip> calmBed() {
  // E minor, C, G, D: slow and open, for the wait before the first shot.
  const std::vector<Chord> chords = {{164.8f, 196.0f, 246.9f},
                                     {130.8f, 164.8f, 196.0f},
                                     {196.0f, 246.9f, 293.7f},
                                     {146.8f, 185.0f, 220.0f}};
  constexpr float kChord = 4.5f;
  SoundSynth s(static_cast<float>(chords.size()) * kChord);
  s.looping();
  addPad(s, chords, kChord, 0.16f);
  return s.limit(0.9f).clip("mission_calm");
}

std::shared_ptr<AudioClip> combatBed() {
  // D minor, B flat, C, A minor at 100 beats a minute: four bars of four beats, a drum
  // on one and three and the "and" of four, a tick on two and four, a pulsing low D.
  const std::vector<Chord> chords = {{146.8f, 174.6f, 220.0f},
                                     {116.5f, 146.8f, 174.6f},
                                     {130.8f, 164.8f, 196.0f},
                                     {110.0f, 130.8f, 164.8f}};
  constexpr float kBeat = 0.6f;
  constexpr float kBar = 4.0f * kBeat;
  SoundSynth s(static_cast<float>(chords.size()) * kBar);
  s.looping();
  addPad(s, chords, kBar, 0.09f);
  for (int bar = 0; bar < 4; ++bar) {
    const float b = static_cast<float>(bar) * kBar;
    addDrum(s, b, 0.7f);
    addDrum(s, b + 2.0f * kBeat, 0.6f);
    addDrum(s, b + 3.5f * kBeat, 0.45f);
    addTick(s, b + kBeat, 0.25f);
    addTick(s, b + 3.0f * kBeat, 0.25f);
    // The bass note of the bar's chord, on every eighth.
    for (int e = 0; e < 8; ++e)
      s.add(SynthTone{.hz = chords[static_cast<std::size_t>(bar)][0] * 0.5f,
                      .start = b + static_cast<float>(e) * kBeat * 0.5f,
                      .length = kBeat * 0.45f,
                      .level = 0.2f,
                      .envelope = {.attack = 0.005f, .decay = 6.0f},
                      .partials = oddHarmonics(0.4f)});
  }
  return s.softClip().limit(0.9f).clip("mission_combat");
}

// A short brass phrase over a drum hit: rising to the major for a win, falling for a loss.
std::shared_ptr<AudioClip> stinger(bool success) {
  struct Note {
    float hz, start, length;
  };
  const std::vector<Note> win = {{293.7f, 0.0f, 0.18f}, {370.0f, 0.18f, 0.18f}, {440.0f, 0.36f, 0.18f},
                                 {587.3f, 0.54f, 1.2f}, {370.0f, 0.54f, 1.2f}};
  const std::vector<Note> loss = {{220.0f, 0.0f, 0.4f}, {207.7f, 0.4f, 0.4f}, {196.0f, 0.8f, 0.4f},
                                  {146.8f, 1.2f, 1.3f}, {174.6f, 1.2f, 1.3f}};
  const auto& notes = success ? win : loss;
  SoundSynth s(2.6f, success ? 41u : 42u);
  for (const Note& n : notes)
    s.add(SynthTone{.hz = n.hz,
                    .start = n.start,
                    .length = n.length,
                    .level = 0.28f,
                    .envelope = {.attack = 0.015f, .decay = 1.6f / n.length, .release = 0.05f},
                    .partials = {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.35f}, {5.0f, 0.12f}}});
  addDrum(s, 0.0f, 0.5f);
  addDrum(s, success ? 0.54f : 1.2f, 0.6f);
  return s.limit().clip(success ? "stinger_success" : "stinger_fail");
}

}  // namespace

std::shared_ptr<AudioClip> missionMusic(MissionTrack track) {
  static std::shared_ptr<AudioClip> cache[2];
  auto& clip = cache[track == MissionTrack::Calm ? 0 : 1];
  if (!clip) clip = track == MissionTrack::Calm ? calmBed() : combatBed();
  return clip;
}

std::shared_ptr<AudioClip> missionStinger(MissionStinger which) {
  static std::shared_ptr<AudioClip> cache[2];
  auto& clip = cache[which == MissionStinger::Success ? 0 : 1];
  if (!clip) clip = stinger(which == MissionStinger::Success);
  return clip;
}

}  // namespace rl
