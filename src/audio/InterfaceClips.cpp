#include "audio/InterfaceClips.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace rl {
namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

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

std::vector<float> render(const std::vector<Tone>& tones, float noiseBurst = 0.0f, unsigned seed = 1) {
  float total = 0.0f;
  for (const Tone& t : tones) total = std::max(total, t.start + t.length);
  std::vector<float> out(static_cast<std::size_t>((total + 0.01f) * kRate), 0.0f);
  for (const Tone& t : tones) {
    auto first = static_cast<std::size_t>(t.start * kRate);
    auto count = static_cast<std::size_t>(t.length * kRate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      float u = static_cast<float>(i) / static_cast<float>(count);
      float sec = static_cast<float>(i) / kRate;
      float hz = t.hz + (t.hzEnd - t.hz) * u;
      phase += kTwoPi * hz / kRate;
      float env = std::min(1.0f, sec / 0.004f) * std::exp(-4.0f * u);
      float wave = std::sin(phase) + t.bright * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
      out[first + i] += t.level * env * wave;
    }
  }
  // A tick of noise at the very start makes a tap read as a press.
  if (noiseBurst > 0.0f) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::size_t n = std::min<std::size_t>(out.size(), kRate / 200);
    for (std::size_t i = 0; i < n; ++i)
      out[i] += noiseBurst * noise(rng) * (1.0f - static_cast<float>(i) / static_cast<float>(n));
  }
  return out;
}

// A radio call: band-limited static under a pattern of beeps.
std::vector<float> radio(const std::vector<Tone>& beeps, unsigned seed) {
  std::vector<float> out = render(beeps);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  float low = 0.0f, lower = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float x = noise(rng);
    low += 0.3f * (x - low);
    lower += 0.05f * (low - lower);
    float edge = std::min(1.0f, std::min(i, out.size() - i) / (0.02f * kRate));
    out[i] += 0.12f * (low - lower) * edge;
  }
  return out;
}

std::vector<float> samplesFor(InterfaceSound s) {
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
  }
  return {};
}

const char* nameOf(InterfaceSound s) {
  static constexpr std::array<const char*, kInterfaceSoundCount> names = {
      "ui_click",       "ui_last_click",  "ui_chapter_click", "ui_weapon_click",   "ui_pause_click",
      "ui_gift",        "ui_level_btn",   "ui_next_prev",     "ui_lock",           "ui_purchase",
      "ui_back",        "ui_buy",         "ui_upgrade",       "ui_equip",          "ui_medic",
      "ui_play",        "ui_air_strike",  "ui_open_fire",     "ui_mission_accomplished",
      "ui_under_heavy_fire", "ui_player_killed_1", "ui_player_killed_2", "ui_player_killed_3"};
  return names[static_cast<std::size_t>(s)];
}

// A slow pad of chords, each faded in and out over its window and overlapping the next;
// notes running past the end continue at the start, so the bed loops without a seam.
std::vector<float> musicBed(const std::vector<std::array<float, 3>>& chords, float chordSeconds) {
  const auto n = static_cast<std::size_t>(chords.size() * chordSeconds * kRate);
  std::vector<float> out(n, 0.0f);
  const float window = chordSeconds * 1.5f;
  const auto count = static_cast<std::size_t>(window * kRate);
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const auto first = static_cast<std::size_t>(c * chordSeconds * kRate);
    for (float hz : chords[c]) {
      for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = std::sin(3.14159265f * static_cast<float>(i) / static_cast<float>(count));
        env *= env;
        // A slightly detuned pair for a warmer sound, an octave below for body.
        float v = std::sin(kTwoPi * hz * t) + 0.6f * std::sin(kTwoPi * hz * 1.003f * t) +
                  0.35f * std::sin(kTwoPi * hz * 0.5f * t);
        out[(first + i) % n] += 0.07f * env * v;
      }
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<AudioClip> interfaceClip(InterfaceSound sound) {
  static std::array<std::shared_ptr<AudioClip>, kInterfaceSoundCount> cache;
  auto i = static_cast<std::size_t>(sound);
  if (i >= cache.size()) return nullptr;
  if (!cache[i]) cache[i] = AudioClip::fromSamples(nameOf(sound), samplesFor(sound), 1, kRate);
  return cache[i];
}

std::shared_ptr<AudioClip> menuMusic(int bed) {
  static std::shared_ptr<AudioClip> cache[2];
  const bool first = bed == 1;
  auto& clip = cache[first ? 0 : 1];
  if (clip) return clip;
  // A minor, F, C, G; then D minor, B flat, F, C, slower.
  if (first)
    clip = AudioClip::fromSamples(
        "music_bed_1", musicBed({{220.0f, 261.6f, 329.6f}, {174.6f, 220.0f, 261.6f}, {196.0f, 261.6f, 329.6f},
                                 {196.0f, 246.9f, 293.7f}},
                                4.0f),
        1, kRate);
  else
    clip = AudioClip::fromSamples(
        "music_bed_2", musicBed({{146.8f, 174.6f, 220.0f}, {116.5f, 146.8f, 174.6f}, {174.6f, 220.0f, 261.6f},
                                 {130.8f, 164.8f, 196.0f}},
                                5.0f),
        1, kRate);
  return clip;
}

}  // namespace rl
