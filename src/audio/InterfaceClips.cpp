#include "audio/InterfaceClips.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <future>
#include <vector>

namespace rl {
namespace {

// One note: a pitch gliding from `hz` to `hzEnd`, a 4 ms attack and an exponential fade
// that is down to about 2 % at its end; `bright` adds odd harmonics for a harder edge.
struct Tone {
  float hz;
  float hzEnd;
  float start;
  float length;
  float level;
  float bright = 0.0f;
};

float endOf(const std::vector<Tone>& tones) {
  float total = 0.0f;
  for (const Tone& t : tones) total = std::max(total, t.start + t.length);
  return total + 0.01f;
}

void addTones(SoundSynth& s, const std::vector<Tone>& tones) {
  for (const Tone& t : tones)
    s.add(SynthTone{.hz = t.hz,
                    .hzEnd = t.hzEnd,
                    .start = t.start,
                    .length = t.length,
                    .level = t.level,
                    .envelope = {.attack = 0.004f, .decay = 4.0f / t.length},
                    .partials = oddHarmonics(t.bright)});
}

// Notes, with a tick of noise at the very start that makes a tap read as a press.
SoundSynth render(const std::vector<Tone>& tones, float noiseBurst = 0.0f, uint32_t seed = 1) {
  SoundSynth s(endOf(tones), seed);
  addTones(s, tones);
  if (noiseBurst > 0.0f) s.add(SynthNoise{.length = 0.005f, .level = noiseBurst, .envelope = {.release = 0.005f}});
  return s;
}

// A radio call: band-limited static under a pattern of beeps.
SoundSynth radio(const std::vector<Tone>& beeps, uint32_t seed) {
  SoundSynth s(endOf(beeps), seed);
  addTones(s, beeps);
  s.add(SynthNoise{.level = 0.12f, .lowPassHz = 1250.0f, .highPassHz = 180.0f,
                   .envelope = {.attack = 0.02f, .release = 0.02f}});
  return s;
}

SoundSynth synthFor(InterfaceSound s) {
  using S = InterfaceSound;
  switch (s) {
    case S::Click: return render({{1800, 1700, 0, 0.05f, 0.5f, 0.3f}}, 0.25f, 11);
    case S::LastClick: return render({{1400, 1400, 0, 0.05f, 0.45f, 0.3f}, {2100, 2100, 0.05f, 0.09f, 0.4f}}, 0.2f, 12);
    case S::ChapterClick: return render({{660, 990, 0, 0.12f, 0.5f, 0.2f}}, 0.2f, 13);
    case S::WeaponClick: return render({{320, 300, 0, 0.07f, 0.55f, 0.8f}, {1200, 1100, 0.02f, 0.05f, 0.25f}}, 0.45f, 14);
    case S::PauseClick: return render({{880, 880, 0, 0.06f, 0.45f}, {660, 660, 0.07f, 0.06f, 0.45f}});
    case S::Gift:
      return render({{784, 784, 0, 0.12f, 0.35f}, {988, 988, 0.1f, 0.12f, 0.35f}, {1175, 1175, 0.2f, 0.12f, 0.35f},
                     {1568, 1568, 0.3f, 0.35f, 0.35f}});
    case S::LevelButton: return render({{1046, 1046, 0, 0.08f, 0.45f, 0.1f}}, 0.15f, 15);
    case S::NextPrev: return render({{600, 900, 0, 0.1f, 0.4f}}, 0.1f, 16);
    case S::Lock:
      return render({{150, 140, 0, 0.12f, 0.5f, 1.0f}, {150, 140, 0.15f, 0.16f, 0.5f, 1.0f}});
    case S::Purchase:
      return render({{1319, 1319, 0, 0.5f, 0.3f}, {1760, 1760, 0.08f, 0.5f, 0.3f}, {2637, 2637, 0.16f, 0.6f, 0.2f}});
    case S::Back: return render({{620, 410, 0, 0.18f, 0.4f}});
    case S::Buy: return render({{523, 523, 0, 0.09f, 0.4f, 0.2f}, {784, 784, 0.08f, 0.16f, 0.4f, 0.2f}});
    case S::Upgrade:
      return render({{523, 523, 0, 0.08f, 0.35f}, {659, 659, 0.07f, 0.08f, 0.35f}, {784, 784, 0.14f, 0.08f, 0.35f},
                     {1046, 1046, 0.21f, 0.2f, 0.35f}});
    case S::Equip: return render({{240, 220, 0, 0.06f, 0.5f, 0.9f}, {240, 220, 0.09f, 0.08f, 0.5f, 0.9f}}, 0.4f, 17);
    case S::Medic: return render({{587, 587, 0, 0.2f, 0.4f}, {880, 880, 0.18f, 0.3f, 0.35f}});
    case S::PlayButton: return render({{392, 784, 0, 0.25f, 0.45f, 0.3f}}, 0.2f, 18);
    case S::AirStrike: return radio({{1400, 500, 0.05f, 0.9f, 0.35f}}, 21);
    case S::OpenFire: return radio({{1000, 1000, 0.05f, 0.08f, 0.35f}, {1000, 1000, 0.18f, 0.08f, 0.35f}}, 22);
    case S::MissionAccomplished:
      return radio({{523, 523, 0.05f, 0.2f, 0.3f}, {659, 659, 0.25f, 0.2f, 0.3f}, {784, 784, 0.45f, 0.45f, 0.3f}}, 23);
    case S::UnderHeavyFire: {
      std::vector<Tone> beeps;
      for (int i = 0; i < 6; ++i)
        beeps.push_back({i % 2 ? 700.0f : 950.0f, i % 2 ? 700.0f : 950.0f, 0.05f + 0.09f * i, 0.07f, 0.3f});
      return radio(beeps, 24);
    }
    case S::PlayerKilled1: return radio({{330, 220, 0.05f, 0.6f, 0.4f, 0.3f}}, 25);
    case S::PlayerKilled2: return radio({{392, 262, 0.05f, 0.3f, 0.4f}, {262, 196, 0.35f, 0.45f, 0.4f}}, 26);
    case S::PlayerKilled3: return radio({{294, 294, 0.05f, 0.25f, 0.4f}, {220, 165, 0.3f, 0.6f, 0.4f, 0.4f}}, 27);
    // One, two, three falling warning pips as health runs down.
    case S::Health75: return radio({{880, 660, 0.05f, 0.22f, 0.4f, 0.3f}}, 28);
    case S::Health50: return radio({{880, 660, 0.05f, 0.18f, 0.4f, 0.3f}, {880, 660, 0.28f, 0.18f, 0.4f, 0.3f}}, 29);
    case S::Health25:
      return radio({{880, 620, 0.05f, 0.15f, 0.45f, 0.3f}, {880, 620, 0.24f, 0.15f, 0.45f, 0.3f},
                    {880, 620, 0.43f, 0.15f, 0.45f, 0.3f}},
                   30);
    // Lub-dub: two low thumps.
    case S::Heartbeat: return render({{62, 40, 0.0f, 0.16f, 0.9f}, {58, 38, 0.22f, 0.2f, 0.7f}});
  }
  return SoundSynth(0.0f);
}

const char* nameOf(InterfaceSound s) {
  static constexpr std::array<const char*, kInterfaceSoundCount> names = {
      "ui_click",       "ui_last_click",  "ui_chapter_click", "ui_weapon_click",   "ui_pause_click",
      "ui_gift",        "ui_level_btn",   "ui_next_prev",     "ui_lock",           "ui_purchase",
      "ui_back",        "ui_buy",         "ui_upgrade",       "ui_equip",          "ui_medic",
      "ui_play",        "ui_air_strike",  "ui_open_fire",     "ui_mission_accomplished",
      "ui_under_heavy_fire", "ui_player_killed_1", "ui_player_killed_2", "ui_player_killed_3",
      "ui_health_75",   "ui_health_50",   "ui_health_25",     "ui_heartbeat"};
  return names[static_cast<std::size_t>(s)];
}

// A slow pad of chords, each swelling in and out over its window and overlapping the next;
// notes running past the end continue at the start, so the bed loops without a seam.
// Each note is a slightly detuned pair for a warmer sound, with an octave below for body.
std::shared_ptr<AudioClip> musicBed(const char* name, const std::vector<std::array<float, 3>>& chords,
                                    float chordSeconds) {
  SoundSynth s(static_cast<float>(chords.size()) * chordSeconds);
  s.looping();
  for (std::size_t c = 0; c < chords.size(); ++c)
    for (float hz : chords[c])
      s.add(SynthTone{.hz = hz,
                      .start = static_cast<float>(c) * chordSeconds,
                      .length = 1.5f * chordSeconds,
                      .level = 0.07f,
                      .envelope = {.swell = true},
                      .partials = {{1.0f, 1.0f}, {1.003f, 0.6f}, {0.5f, 0.35f}}});
  return s.limit().clip(name);
}

}  // namespace

std::shared_ptr<AudioClip> interfaceClip(InterfaceSound sound) {
  static std::array<std::shared_ptr<AudioClip>, kInterfaceSoundCount> cache;
  auto i = static_cast<std::size_t>(sound);
  if (i >= cache.size()) return nullptr;
  if (!cache[i]) cache[i] = synthFor(sound).limit().clip(nameOf(sound));
  return cache[i];
}

namespace {

// A minor, F, C, G; then D minor, B flat, F, C, slower. Touches nothing shared: it runs
// on a worker thread.
std::shared_ptr<AudioClip> makeMenuMusic(bool first) {
  if (first)
    return musicBed("music_bed_1",
                    {{220.0f, 261.6f, 329.6f}, {174.6f, 220.0f, 261.6f}, {196.0f, 261.6f, 329.6f},
                     {196.0f, 246.9f, 293.7f}},
                    4.0f);
  return musicBed("music_bed_2",
                  {{146.8f, 174.6f, 220.0f}, {116.5f, 146.8f, 174.6f}, {174.6f, 220.0f, 261.6f},
                   {130.8f, 164.8f, 196.0f}},
                  5.0f);
}

// Each bed once a run; only the main thread reads or sets these.
std::shared_future<std::shared_ptr<AudioClip>>& menuMusicSlot(int bed) {
  static std::shared_future<std::shared_ptr<AudioClip>> slots[2];
  return slots[bed == 1 ? 0 : 1];
}

}  // namespace

void prepareMenuMusic(int bed) {
  auto& slot = menuMusicSlot(bed);
  if (!slot.valid()) slot = std::async(std::launch::async, makeMenuMusic, bed == 1).share();
}

std::shared_ptr<AudioClip> menuMusic(int bed) {
  auto& slot = menuMusicSlot(bed);
  if (!slot.valid()) {
    std::promise<std::shared_ptr<AudioClip>> made;
    made.set_value(makeMenuMusic(bed == 1));
    slot = made.get_future().share();
  }
  return slot.get();
}

}  // namespace rl
