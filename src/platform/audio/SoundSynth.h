#pragma once
// The sound synthesiser: every sound the game makes in code (shots, impacts, clicks,
// radio calls, jingles, music beds) is a few layers mixed into one buffer. A layer is a
// tone (sine partials on a pitch that may glide) or a noise (white noise through
// one-pole filters), placed at a start time, with a level and an envelope. All noise
// comes from the synthesiser's one seeded generator, so a recipe gives the same samples
// on every run, machine and compiler.
//
//   SoundSynth s(0.25f);                                        // 0.25 s at 22050 Hz
//   s.add(SynthNoise{.level = 0.75f, .envelope = {.decay = 38}});  // a crack
//   s.add(SynthTone{.hz = 95, .level = 0.5f, .envelope = {.decay = 16}});  // a thump
//   std::shared_ptr<AudioClip> shot = s.limit().clip("npc_shot");
//
// looping() makes a bed whose layers wrap round its end; softClip() and limit() keep the
// mix within ±1 before clip() turns it into 16-bit PCM. Times are in seconds, pitches and filter corners in Hz, so a recipe sounds the same at
// any sample rate. Tones use a sine table: a long music bed costs milliseconds.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace rl {

class AudioClip;

// How a layer's loudness moves over its length; t is seconds from the layer's start.
// The parts multiply: a 4 ms attack with a decay of 30 is a tap that dies away.
struct SynthEnvelope {
  float attack = 0.0f;   // a linear rise from silence over this many seconds
  float decay = 0.0f;    // an exponential fall, e^(−decay·t), from the start
  float release = 0.0f;  // a linear fade to silence over the layer's last seconds
  bool swell = false;    // a sin² rise and fall over the whole length (pads)

  float at(float t, float length) const;
  // at() for every sample of a layer `gains.size()` samples long, in one cheap pass.
  void fill(std::vector<float>& gains, int rate) const;
};

// One sine of a tone, at `ratio` times its pitch.
struct SynthPartial {
  float ratio = 1.0f;
  float level = 1.0f;
};

// A pitched layer. The pitch glides linearly from `hz` to `hzEnd` over the layer, and
// wobbles `vibratoDepth` Hz either side of that `vibratoHz` times a second.
struct SynthTone {
  float hz = 440.0f;
  float hzEnd = 0.0f;   // 0: holds `hz`
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;
  float start = 0.0f;   // seconds into the sound
  float length = 0.0f;  // 0: to the end of the sound
  float level = 1.0f;
  SynthEnvelope envelope{};
  std::vector<SynthPartial> partials = {{1.0f, 1.0f}};
};

// A noise layer: white noise, darker through the low-pass, thinner through the high-pass.
struct SynthNoise {
  float start = 0.0f;
  float length = 0.0f;  // 0: to the end of the sound
  float level = 1.0f;
  float lowPassHz = 0.0f;   // 0: no low-pass (white)
  float highPassHz = 0.0f;  // 0: no high-pass
  SynthEnvelope envelope{};
};

// Odd harmonics (3rd, 5th at 1/3, 1/5 of `bright`) over the fundamental: a harder edge.
std::vector<SynthPartial> oddHarmonics(float bright);

// The one noise source: white noise, uniform in [−1, 1), from a seed.
class SynthNoiseSource {
 public:
  explicit SynthNoiseSource(uint32_t seed) : engine_(seed) {}
  float next() {
    // The top 24 bits of the standard's fully specified generator: the same on every platform.
    return static_cast<float>(engine_() >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }

 private:
  std::mt19937 engine_;
};

class SoundSynth {
 public:
  static constexpr int kDefaultRate = 22050;

  // A silent buffer `seconds` long (negative or not finite: empty; at most ten minutes).
  // A rate outside 8000–96000 Hz is taken as the default.
  explicit SoundSynth(float seconds, uint32_t seed = 1, int rate = kDefaultRate);

  // Layers that run past the end carry on from the start: a loop without a seam.
  SoundSynth& looping(bool on = true);

  // Mixes a layer in. Parts outside the buffer are dropped (unless looping); a layer
  // with a length, pitch or level that is not a finite number adds nothing.
  SoundSynth& add(const SynthTone& tone);
  SoundSynth& add(const SynthNoise& noise);

  // Rounds off what rises above `knee` (in 0..1) so it nears 1 without the hard edge of
  // clipping: a blast keeps its weight. Below the knee nothing changes.
  SoundSynth& softClip(float knee = 0.8f);
  // Scales the whole mix down when its peak is above `ceiling` (in 0..1), so nothing clips.
  SoundSynth& limit(float ceiling = 0.95f);

  int rate() const { return rate_; }
  float seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(rate_); }
  const std::vector<float>& samples() const { return samples_; }
  // The largest magnitude in the mix (above 1 would clip).
  float peak() const;

  // The mix as a mono clip; samples beyond ±1 are clipped.
  std::shared_ptr<AudioClip> clip(std::string name) const;

 private:
  struct Span {
    std::size_t first = 0;
    std::size_t count = 0;
  };
  Span span(float start, float length) const;
  // Adds a rendered layer from sample `first` on (round to the start when looping).
  void mixIn(std::size_t first, const std::vector<float>& layer);

  int rate_;
  bool looping_ = false;
  std::vector<float> samples_;
  SynthNoiseSource noise_;
};

}  // namespace rl
