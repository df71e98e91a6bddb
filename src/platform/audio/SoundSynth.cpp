/*
 * Mixes tones and filtered noise into one mono float buffer whose size is fixed at construction.
 * Each add() turns seconds into a sample range with span(), renders the layer into a vector of its
 * own, shapes it with the envelope's fill() and sums it in through mixIn(). Noise layers draw from
 * one shared generator, so adding them in another order changes the samples. looping() affects
 * only layers added after it, while softClip() and limit() rework what the buffer holds when they
 * are called, so they belong after the last layer.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rl {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxSeconds = 600.0f;
constexpr int kTableSize = 4096;

// One cycle of a sine with a guard entry, read with linear interpolation: its error is
// below 1e-6, far under what 16-bit samples can carry.
const std::array<float, kTableSize + 1>& sineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    // Runs up to and including kTableSize: sineAt() reads entry i + 1, which for i = 4095 is the
    // guard at 4096.
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    return t;
  }();
  return table;
}

// Phases are 32-bit fractions of a cycle, so they wrap round by themselves.
constexpr double kPhaseUnit = 4294967296.0;
constexpr int kFractionBits = 32 - 12;  // the top 12 bits index the 4096-entry table
static_assert(kTableSize == 1 << 12);

uint32_t phaseStep(double cyclesPerSample) {
  // A negative double can't be converted straight to unsigned, so it goes through int64_t and
  // wraps: -0.25 cycles becomes 0xC0000000, a quarter cycle backwards.
  return static_cast<uint32_t>(static_cast<int64_t>(cyclesPerSample * kPhaseUnit));
}

float sineAt(const std::array<float, kTableSize + 1>& table, uint32_t phase) {
  // A quarter cycle, phase 0x40000000, gives i = 1024 and f = 0, the table's peak of 1.
  const uint32_t i = phase >> kFractionBits;
  const float f = static_cast<float>(phase & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
  return table[i] + (table[i + 1] - table[i]) * f;
}

// The coefficient of a one-pole filter with its corner at `hz`.
float onePole(float hz, int rate) {
  // A 1000 Hz corner at 22050 Hz gives about 0.248: the filter moves a quarter of the way to its
  // input on each sample.
  return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / rate));
}

bool finite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

bool finite(const SynthEnvelope& e) { return finite({e.attack, e.decay, e.release}); }

}  // namespace

float SynthEnvelope::at(float t, float length) const {
  float gain = 1.0f;
  if (attack > 0.0f && t < attack) gain *= std::max(0.0f, t / attack);
  if (decay != 0.0f) gain *= std::exp(-decay * t);
  if (release > 0.0f && length - t < release) gain *= std::max(0.0f, (length - t) / release);
  if (swell && length > 0.0f) {
    // Half a sine cycle spans the length, so a quarter of the way in the gain is sin²(45°) = 0.5.
    // The clamp keeps times outside the layer from starting another hump.
    float s = sineAt(sineTable(), phaseStep(std::clamp(0.5 * t / length, 0.0, 0.5)));
    gain *= s * s;
  }
  return gain;
}

// Only the size of `gains` matters on entry; its values are overwritten. Decay and swell use a
// running product and a running phase, which saves an exp or a division per sample.
void SynthEnvelope::fill(std::vector<float>& gains, int rate) const {
  const std::size_t n = gains.size();
  std::fill(gains.begin(), gains.end(), 1.0f);
  if (n == 0 || rate <= 0) return;
  if (attack > 0.0f) {
    // Rounds up so that every sample before the attack's end is scaled: 0.004 s at 22050 Hz is
    // 88.2 samples, so 89 are.
    const auto ramp = std::min(n, static_cast<std::size_t>(std::ceil(attack * static_cast<float>(rate))));
    for (std::size_t i = 0; i < ramp; ++i)
      gains[i] = std::min(1.0f, static_cast<float>(static_cast<double>(i) / rate / attack));
  }
  if (decay != 0.0f) {
    const double step = std::exp(-static_cast<double>(decay) / rate);
    double g = 1.0;
    for (std::size_t i = 0; i < n; ++i, g *= step) gains[i] *= static_cast<float>(g);
  }
  if (release > 0.0f) {
    const double length = static_cast<double>(n) / rate;
    // Goes backwards from the last sample so the loop can stop where the fade begins. The last
    // sample is still 1/rate seconds from the end, so its gain is small but not zero.
    for (std::size_t i = n; i-- > 0;) {
      const double left = length - static_cast<double>(i) / rate;
      if (left >= release) break;
      gains[i] *= static_cast<float>(std::max(0.0, left / release));
    }
  }
  if (swell) {
    const auto& table = sineTable();
    const uint32_t step = phaseStep(0.5 / static_cast<double>(n));
    uint32_t phase = 0;
    for (std::size_t i = 0; i < n; ++i, phase += step) {
      const float v = sineAt(table, phase);
      gains[i] *= v * v;
    }
  }
}

std::vector<SynthPartial> oddHarmonics(float bright) {
  if (bright == 0.0f) return {{1.0f, 1.0f}};
  return {{1.0f, 1.0f}, {3.0f, bright / 3.0f}, {5.0f, bright / 5.0f}};
}

SoundSynth::SoundSynth(float seconds, uint32_t seed, int rate)
    : rate_(rate >= 8000 && rate <= 96000 ? rate : kDefaultRate), noise_(seed) {
  if (std::isfinite(seconds) && seconds > 0.0f)
    samples_.assign(static_cast<std::size_t>(std::min(seconds, kMaxSeconds) * static_cast<float>(rate_)), 0.0f);
}

SoundSynth& SoundSynth::looping(bool on) {
  looping_ = on;
  return *this;
}

// A negative start moves the layer to 0 without shortening it. When looping, the range may pass
// the end, and mixIn() wraps it: in a 1 s loop, a 0.5 s layer starting at 0.75 s puts its second
// half at the start.
SoundSynth::Span SoundSynth::span(float start, float length) const {
  Span s;
  const std::size_t size = samples_.size();
  if (size == 0) return s;
  s.first = static_cast<std::size_t>(std::clamp(start, 0.0f, kMaxSeconds) * static_cast<float>(rate_));
  // Also keeps `size - s.first` below from wrapping round to a huge count.
  if (!looping_ && s.first >= size) return {};
  if (length > 0.0f)
    s.count = static_cast<std::size_t>(std::min(length, kMaxSeconds) * static_cast<float>(rate_));
  else
    s.count = s.first < size ? size - s.first : 0;
  if (!looping_) s.count = std::min(s.count, size - s.first);
  return s;
}

void SoundSynth::mixIn(std::size_t first, const std::vector<float>& layer) {
  // The size can't be 0 here: span() gives an empty buffer a count of 0, and both add() methods
  // return on that.
  std::size_t at = first % samples_.size();
  for (float v : layer) {
    samples_[at] += v;
    if (++at == samples_.size()) at = 0;  // only a loop gets this far
  }
}

SoundSynth& SoundSynth::add(const SynthTone& tone) {
  if (!finite({tone.hz, tone.hzEnd, tone.vibratoHz, tone.vibratoDepth, tone.start, tone.length, tone.level}) ||
      !finite(tone.envelope))
    return *this;
  for (const SynthPartial& p : tone.partials)
    if (!finite({p.ratio, p.level})) return *this;
  const Span s = span(tone.start, tone.length);
  if (s.count == 0) return *this;
  const auto& table = sineTable();
  const double rate = rate_;
  const double glide = tone.hzEnd > 0.0f ? tone.hzEnd - tone.hz : 0.0;
  const bool vibrato = tone.vibratoHz != 0.0f && tone.vibratoDepth != 0.0f;
  // The pitch of every sample, in cycles per sample, when it moves.
  std::vector<double> pitch;
  // Computed once and shared by the partials, so they keep their ratios while the pitch moves.
  if (glide != 0.0 || vibrato) {
    pitch.resize(s.count);
    const uint32_t wobbleStep = phaseStep(tone.vibratoHz / rate);
    uint32_t wobble = 0;
    for (std::size_t i = 0; i < s.count; ++i) {
      // The last sample stops one step short of hzEnd: 400 to 200 Hz over four samples gives 400,
      // 350, 300, 250.
      double hz = tone.hz + glide * static_cast<double>(i) / static_cast<double>(s.count);
      if (vibrato) hz += tone.vibratoDepth * sineAt(table, wobble += wobbleStep);
      pitch[i] = hz / rate;
    }
  }
  std::vector<float> wave(s.count, 0.0f);
  for (const SynthPartial& p : tone.partials) {
    // The phase is summed step by step, not worked out from the time, so a change of pitch bends
    // the wave without a jump.
    uint32_t phase = 0;
    if (pitch.empty()) {
      const uint32_t step = phaseStep(tone.hz * p.ratio / rate);
      for (std::size_t i = 0; i < s.count; ++i) wave[i] += p.level * sineAt(table, phase += step);
    } else {
      for (std::size_t i = 0; i < s.count; ++i)
        wave[i] += p.level * sineAt(table, phase += phaseStep(pitch[i] * p.ratio));
    }
  }
  std::vector<float> gains(s.count);
  tone.envelope.fill(gains, rate_);
  for (std::size_t i = 0; i < s.count; ++i) wave[i] *= tone.level * gains[i];
  mixIn(s.first, wave);
  return *this;
}

SoundSynth& SoundSynth::add(const SynthNoise& noise) {
  if (!finite({noise.start, noise.length, noise.level, noise.lowPassHz, noise.highPassHz}) ||
      !finite(noise.envelope))
    return *this;
  const Span s = span(noise.start, noise.length);
  if (s.count == 0) return *this;
  // With no corner set, 1 makes lowState follow the noise exactly and 0 keeps highState at zero,
  // so that filter drops out.
  const float low = noise.lowPassHz > 0.0f ? onePole(noise.lowPassHz, rate_) : 1.0f;
  const float high = noise.highPassHz > 0.0f ? onePole(noise.highPassHz, rate_) : 0.0f;
  std::vector<float> gains(s.count);
  noise.envelope.fill(gains, rate_);
  float lowState = 0.0f, highState = 0.0f;
  for (std::size_t i = 0; i < s.count; ++i) {
    lowState += low * (noise_.next() - lowState);
    // The high-pass is the low-passed signal minus its own slow average. `gains` is reused to hold
    // the finished layer.
    highState += high * (lowState - highState);
    gains[i] *= noise.level * (lowState - highState);
  }
  mixIn(s.first, gains);
  return *this;
}

float SoundSynth::peak() const {
  float p = 0.0f;
  for (float v : samples_) p = std::max(p, std::abs(v));
  return p;
}

SoundSynth& SoundSynth::softClip(float knee) {
  if (!std::isfinite(knee)) return *this;
  // Stopping at 0.99 keeps `room` above zero, as it is a divisor below.
  knee = std::clamp(knee, 0.0f, 0.99f);
  const float room = 1.0f - knee;
  for (float& v : samples_) {
    const float a = std::abs(v);
    // The curve leaves the knee with slope 1, so there is no kink: with a knee of 0.8, a sample of
    // 1.0 becomes 0.8 + 0.2·tanh(1), about 0.95.
    if (a > knee) v = std::copysign(knee + room * std::tanh((a - knee) / room), v);
  }
  return *this;
}

SoundSynth& SoundSynth::limit(float ceiling) {
  if (!std::isfinite(ceiling)) return *this;
  ceiling = std::clamp(ceiling, 0.0f, 1.0f);
  const float p = peak();
  // A peak of 1.9 under a ceiling of 0.95 halves every sample. A silent mix never gets here, so p
  // isn't zero in the division.
  if (p > ceiling)
    for (float& v : samples_) v *= ceiling / p;
  return *this;
}

std::shared_ptr<AudioClip> SoundSynth::clip(std::string name) const {
  return AudioClip::fromSamples(std::move(name), samples_, 1, rate_);
}

}  // namespace rl
