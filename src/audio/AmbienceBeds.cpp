/*
 * Synthesizes each place's background loop from layers of noise and tones, and matches environment
 * labels to places. ambienceFor turns a label into a kind, and ambienceBed hands out that kind's
 * clip, calling make the first time and keeping the result. make spreads the layers over a
 * 12-second loop with the help of wind, chirps and lapping, whose sounds may run past the end
 * because they continue at the start.
 */
#include "audio/AmbienceBeds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

#include <array>
#include <cmath>

namespace rl {
namespace {

constexpr float kLoop = 12.0f;  // seconds; every layer wraps round the end

// Wind: low rumbling noise that swells and falls in overlapping gusts.
void wind(SoundSynth& s, float level, float brightHz, int gusts, float whistleHz = 0.0f) {
  // Gusts start evenly and each lasts 2.2 times the spacing, so it overlaps the next two. With 4
  // gusts they start at 0, 3, 6 and 9 s and last 6.6 s; the last runs to 15.6 s, which is 3.6 s
  // into the loop again.
  for (int g = 0; g < gusts; ++g) {
    float at = kLoop * g / gusts;
    s.add(SynthNoise{.start = at, .length = kLoop * 2.2f / gusts, .level = level, .lowPassHz = brightHz,
                     .highPassHz = 60.0f, .envelope = {.swell = true}});
    // Each gust whistles a little higher than the one before: given 520 Hz, the first glides up to
    // 582 Hz and the second from 551 to 608 Hz.
    if (whistleHz > 0.0f)
      s.add(SynthTone{.hz = whistleHz * (1.0f + 0.06f * g), .hzEnd = whistleHz * (1.12f + 0.05f * g), .start = at + 0.7f,
                      .length = kLoop * 1.4f / gusts, .level = level * 0.08f, .envelope = {.swell = true}});
  }
}

// A bird's call: a few quick chirps gliding down.
void chirps(SoundSynth& s, float at, float hz, int count, float level) {
  for (int k = 0; k < count; ++k)
    s.add(SynthTone{.hz = hz, .hzEnd = hz * 0.78f, .start = at + k * 0.13f, .length = 0.08f, .level = level,
                    .envelope = {.attack = 0.01f, .release = 0.03f}});
}

// Water against stone: short soft washes of filtered noise.
void lapping(SoundSynth& s, float level, int washes) {
  // The k % 3 term delays washes by 0, 0.3 or 0.6 s, so they keep no steady beat: with 7, the
  // first four start near 0, 2.0, 4.0 and 5.1 s.
  for (int k = 0; k < washes; ++k)
    s.add(SynthNoise{.start = kLoop * k / washes + 0.3f * (k % 3), .length = 1.6f, .level = level,
                     .lowPassHz = 700.0f, .highPassHz = 120.0f, .envelope = {.swell = true}});
}

std::shared_ptr<AudioClip> make(Ambience kind) {
  SoundSynth s(kLoop, 7 + static_cast<uint32_t>(kind));
  s.looping();
  switch (kind) {
    case Ambience::Desert:
      wind(s, 0.28f, 900.0f, 4);
      s.add(SynthNoise{.level = 0.05f, .lowPassHz = 5000.0f, .highPassHz = 2500.0f});  // sand hiss
      break;
    case Ambience::Forest:
      wind(s, 0.16f, 1400.0f, 3);  // leaves
      // The sine varies the pitch from call to call: about 3415 Hz at 0.8 s, 3011 Hz at 5.6 s.
      for (float at : {0.8f, 3.1f, 5.6f, 8.2f, 10.4f}) chirps(s, at, 3200.0f + 300.0f * std::sin(at), 3, 0.05f);
      for (float at : {2.0f, 7.0f}) chirps(s, at, 1900.0f, 2, 0.04f);
      break;
    case Ambience::Harbour:
      lapping(s, 0.3f, 7);
      s.add(SynthNoise{.level = 0.1f, .lowPassHz = 400.0f, .envelope = {.swell = true}});  // the swell
      for (float at : {1.5f, 6.3f, 9.8f})  // gulls
        s.add(SynthTone{.hz = 1500.0f, .hzEnd = 1100.0f, .start = at, .length = 0.35f, .level = 0.05f,
                        .envelope = {.attack = 0.02f, .release = 0.1f}, .partials = oddHarmonics(0.4f)});
      break;
    case Ambience::Snow:
      wind(s, 0.34f, 1200.0f, 5, 520.0f);
      break;
    case Ambience::NightPort:
      s.add(SynthTone{.hz = 58.0f, .level = 0.09f, .partials = {{1, 1}, {2, 0.5f}, {3, 0.2f}}});  // machinery hum
      s.add(SynthNoise{.level = 0.05f, .lowPassHz = 300.0f});
      lapping(s, 0.22f, 6);
      s.add(SynthTone{.hz = 92.0f, .start = 4.0f, .length = 3.0f, .level = 0.1f,  // a ship's horn far off
                      .envelope = {.attack = 0.4f, .release = 1.2f}, .partials = {{1, 1}, {2, 0.4f}, {3, 0.25f}}});
      // Partials at 2.76 and 5.4 times the pitch are not whole multiples, which makes it ring like
      // metal.
      for (float at : {1.2f, 8.9f})  // a clank on the quay
        s.add(SynthTone{.hz = 620.0f, .start = at, .length = 0.5f, .level = 0.04f, .envelope = {.decay = 12.0f},
                        .partials = {{1, 1}, {2.76f, 0.5f}, {5.4f, 0.25f}}});
      break;
    // The four cicada voices start 3 s apart and last 7.2 s each, so at least two overlap at any
    // moment; their pitches and vibrato rates differ, so they do not pulse as one.
    case Ambience::Jungle:
      // Cicadas: a shrill buzz pulsing in waves; the river's steady rush; calls.
      for (int k = 0; k < 4; ++k)
        s.add(SynthTone{.hz = 4200.0f + 180.0f * k, .vibratoHz = 38.0f + 3.0f * k, .vibratoDepth = 90.0f,
                        .start = kLoop * k / 4, .length = kLoop * 0.6f, .level = 0.022f, .envelope = {.swell = true}});
      s.add(SynthNoise{.level = 0.12f, .lowPassHz = 1100.0f, .highPassHz = 150.0f});
      for (float at : {0.6f, 4.4f, 9.1f}) chirps(s, at, 2400.0f, 4, 0.05f);
      for (float at : {2.7f, 7.6f})  // a bird's long whistle
        s.add(SynthTone{.hz = 1300.0f, .hzEnd = 1900.0f, .start = at, .length = 0.5f, .level = 0.05f,
                        .envelope = {.attack = 0.05f, .release = 0.15f}});
      break;
    case Ambience::Count:
      break;
  }
  // In enum order, one name per place. Count has none, so make must not be given it.
  static constexpr const char* kNames[] = {"ambience_desert", "ambience_forest",     "ambience_harbour",
                                           "ambience_snow",   "ambience_night_port", "ambience_jungle"};
  return s.limit(0.7f).clip(kNames[static_cast<std::size_t>(kind)]);
}

}  // namespace

std::shared_ptr<AudioClip> ambienceBed(Ambience kind) {
  static std::array<std::shared_ptr<AudioClip>, static_cast<std::size_t>(Ambience::Count)> made;
  auto i = static_cast<std::size_t>(kind);
  // Catches Count as well, which keeps make's name lookup inside its array.
  if (i >= made.size()) return nullptr;
  if (!made[i]) made[i] = make(kind);
  return made[i];
}

bool ambienceFor(std::string_view label, Ambience& out) {
  struct Entry {
    std::string_view label;
    Ambience kind;
  };
  static constexpr Entry kPlaces[] = {
      {"Environment_Desert", Ambience::Desert}, {"Environment_Forest", Ambience::Forest},
      {"Environment_Harbour", Ambience::Harbour}, {"Environment_Snow", Ambience::Snow},
      {"Environment_NightPort", Ambience::NightPort}, {"Environment_Jungle", Ambience::Jungle},
  };
  for (const Entry& e : kPlaces)
    if (e.label == label) {
      // out is written only on a match; otherwise the caller's value stands.
      out = e.kind;
      return true;
    }
  return false;
}

}  // namespace rl
