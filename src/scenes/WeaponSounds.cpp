#include "scenes/WeaponSounds.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace rl {
namespace {

constexpr int kRate = 22050;

// A shot: white noise through a one-pole low-pass, a fast attack and an exponential tail,
// with a click at the start. `weight` 0..1 runs from a carbine to an anti-materiel rifle.
std::vector<float> shot(float weight, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  float seconds = 0.25f + 0.55f * weight;
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(n);
  float low = 0.0f, boom = 0.0f;
  float cutoff = 0.35f - 0.2f * weight;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = std::exp(-t * (22.0f - 12.0f * weight)) * std::min(1.0f, t * 2000.0f);
    float x = noise(rng);
    low += cutoff * (x - low);
    boom += 0.02f * (x - boom);
    float crack = t < 0.004f ? noise(rng) : 0.0f;
    out[i] = std::clamp(0.8f * low * env + (1.5f + 2.0f * weight) * boom * env + 0.6f * crack,
                        -1.0f, 1.0f);
  }
  return out;
}

// Mechanical ticks at the given times.
std::vector<float> clicks(std::initializer_list<float> at, float seconds, float pitch) {
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(n, 0.0f);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  for (float start : at) {
    int s = static_cast<int>(start * kRate);
    for (int i = 0; i < kRate / 25 && s + i < n; ++i) {
      float t = static_cast<float>(i) / kRate;
      float env = std::exp(-t * 160.0f);
      out[s + i] += env * (0.6f * std::sin(t * pitch * 6.2832f) + 0.4f * noise(rng));
    }
  }
  return out;
}

std::shared_ptr<AudioClip> generate(const std::string& name) {
  auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
  if (has("reload") || has("swap"))
    return AudioClip::fromSamples(name, clicks({0.05f, 0.55f, 0.8f}, 1.0f, 900.0f), 1, kRate);
  if (has("pump") || has("shell_in"))
    return AudioClip::fromSamples(name, clicks({0.0f, 0.18f}, 0.35f, 700.0f), 1, kRate);
  if (has("click") || has("pin"))
    return AudioClip::fromSamples(name, clicks({0.0f}, 0.08f, 2200.0f), 1, kRate);
  if (has("ready"))
    return AudioClip::fromSamples(name, clicks({0.0f, 0.12f}, 0.25f, 1400.0f), 1, kRate);
  if (has("throw") || has("melee")) return AudioClip::fromSamples(name, shot(0.05f, 3), 1, kRate);
  float weight = 0.3f;
  if (has("anti") || has("hmg"))
    weight = 1.0f;
  else if (has("bolt"))
    weight = 0.8f;
  else if (has("marksman") || has("mmg"))
    weight = 0.65f;
  else if (has("shotgun"))
    weight = 0.6f;
  else if (has("battle") || has("lmg"))
    weight = 0.45f;
  else if (has("flame"))
    weight = 0.9f;
  unsigned seed = static_cast<unsigned>(std::hash<std::string>{}(name));
  return AudioClip::fromSamples(name, shot(weight, seed), 1, kRate);
}

}  // namespace

std::shared_ptr<AudioClip> weaponSound(const std::string& name) {
  if (name.empty()) return nullptr;
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  auto& clip = cache[name];
  if (!clip) clip = generate(name);
  return clip;
}

}  // namespace rl
