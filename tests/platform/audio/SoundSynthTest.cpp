#include "RuntimeFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace rl::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A shot-like recipe that uses every kind of layer.
SoundSynth recipe(uint32_t seed) {
  SoundSynth s(0.3f, seed);
  s.add(SynthNoise{.level = 0.6f, .lowPassHz = 1200.0f, .envelope = {.attack = 0.001f, .decay = 20.0f}});
  s.add(SynthNoise{.level = 0.3f, .lowPassHz = 2000.0f, .highPassHz = 300.0f, .envelope = {.release = 0.05f}});
  s.add(SynthTone{.hz = 120.0f, .hzEnd = 60.0f, .level = 0.5f, .envelope = {.decay = 10.0f},
                  .partials = oddHarmonics(0.5f)});
  return s;
}

// Upward zero crossings in [from, to) seconds, as the cycles of the pitch there.
int cycles(const SoundSynth& s, float from, float to) {
  const auto& x = s.samples();
  int n = 0;
  for (auto i = static_cast<std::size_t>(from * s.rate()) + 1; i < static_cast<std::size_t>(to * s.rate()); ++i)
    if (x[i - 1] < 0.0f && x[i] >= 0.0f) ++n;
  return n;
}

// Mean square of the sample-to-sample step over the mean square: high for bright sounds.
float brightness(const std::vector<float>& x) {
  double step = 0.0, power = 0.0;
  for (std::size_t i = 1; i < x.size(); ++i) {
    step += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    power += x[i] * x[i];
  }
  return static_cast<float>(step / power);
}

TEST(SoundSynthTest, TheSameSeedGivesTheSameSamplesAndAnotherSeedOtherNoise) {
  SoundSynth a = recipe(42), b = recipe(42), c = recipe(43);
  ASSERT_EQ(a.samples().size(), static_cast<std::size_t>(0.3f * 22050));
  EXPECT_EQ(a.samples(), b.samples());
  EXPECT_NE(a.samples(), c.samples());
  EXPECT_GT(a.peak(), 0.2f);
  // The generator itself: a known seed starts a known, platform-independent sequence.
  SynthNoiseSource n1(5489), n2(5489);
  float first = n1.next();
  EXPECT_FLOAT_EQ(first, n2.next());
  // std::mt19937 seeded 5489 first gives 3499211612; its top 24 bits scaled to [-1, 1).
  EXPECT_FLOAT_EQ(first, static_cast<float>(3499211612u >> 8) * (2.0f / 16777216.0f) - 1.0f);
  for (int i = 0; i < 10000; ++i) {
    float v = n1.next();
    ASSERT_GE(v, -1.0f);
    ASSERT_LT(v, 1.0f);
  }
}

TEST(SoundSynthTest, TonesHoldAndGlideTheirPitchAndPartialsSitAtTheirRatios) {
  SoundSynth held(1.0f);
  held.add(SynthTone{.hz = 440.0f, .level = 0.5f});
  EXPECT_NEAR(cycles(held, 0.0f, 1.0f), 440, 1);
  EXPECT_NEAR(held.peak(), 0.5f, 0.001f);

  SoundSynth glide(1.0f);
  glide.add(SynthTone{.hz = 200.0f, .hzEnd = 1000.0f});
  EXPECT_NEAR(cycles(glide, 0.0f, 0.1f), 24, 2);   // about 240 Hz over the first tenth
  EXPECT_NEAR(cycles(glide, 0.9f, 1.0f), 96, 2);   // about 960 Hz over the last

  // A vibrato swings the pitch either side of it: 300 ± 100 Hz twice a second.
  SoundSynth wobble(1.0f);
  wobble.add(SynthTone{.hz = 300.0f, .vibratoHz = 2.0f, .vibratoDepth = 100.0f});
  EXPECT_NEAR(cycles(wobble, 0.0f, 1.0f), 300, 2) << "on average it holds its pitch";
  EXPECT_NEAR(cycles(wobble, 0.075f, 0.175f), 39, 3) << "a quarter of the way round: near 400 Hz";
  EXPECT_NEAR(cycles(wobble, 0.325f, 0.425f), 20, 3) << "three quarters: near 200 Hz";

  // Odd harmonics put more of the power high up, where the sample-to-sample steps are big.
  SoundSynth bright(0.1f);
  bright.add(SynthTone{.hz = 2205.0f, .partials = oddHarmonics(1.0f)});
  SoundSynth plain(0.1f);
  plain.add(SynthTone{.hz = 2205.0f, .partials = oddHarmonics(0.0f)});
  EXPECT_GT(brightness(bright.samples()), 1.3f * brightness(plain.samples()));
}

TEST(SoundSynthTest, EnvelopesShapeALayerOverItsLength) {
  struct Case {
    SynthEnvelope e;
    float t, length, gain;
  };
  const Case cases[] = {
      {{}, 0.3f, 1.0f, 1.0f},
      {{.attack = 0.1f}, 0.0f, 1.0f, 0.0f},
      {{.attack = 0.1f}, 0.05f, 1.0f, 0.5f},
      {{.attack = 0.1f}, 0.5f, 1.0f, 1.0f},
      {{.decay = 10.0f}, 0.1f, 1.0f, std::exp(-1.0f)},
      {{.release = 0.2f}, 0.9f, 1.0f, 0.5f},
      {{.release = 0.2f}, 1.0f, 1.0f, 0.0f},
      {{.swell = true}, 0.0f, 2.0f, 0.0f},
      {{.swell = true}, 1.0f, 2.0f, 1.0f},
      {{.swell = true}, 0.5f, 2.0f, 0.5f},
      {{.attack = 0.2f, .decay = 10.0f}, 0.1f, 1.0f, 0.5f * std::exp(-1.0f)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.e.at(c.t, c.length), c.gain, 1e-4f) << "case " << (&c - cases);
  // The pass the mix uses agrees with at() sample by sample.
  for (const SynthEnvelope& e : {SynthEnvelope{.attack = 0.05f, .decay = 6.0f, .release = 0.2f},
                                 SynthEnvelope{.swell = true}}) {
    std::vector<float> gains(22050);
    e.fill(gains, 22050);
    for (std::size_t i = 0; i < gains.size(); i += 97)
      ASSERT_NEAR(gains[i], e.at(static_cast<float>(i) / 22050.0f, 1.0f), 1e-4f) << i;
  }

  // In the mix: a layer placed at 0.2 s for 0.1 s sounds there and nowhere else.
  SoundSynth s(0.5f);
  s.add(SynthTone{.hz = 300.0f, .start = 0.2f, .length = 0.1f});
  const auto& x = s.samples();
  auto loudest = [&](float from, float to) {
    float p = 0.0f;
    for (auto i = static_cast<std::size_t>(from * 22050); i < static_cast<std::size_t>(to * 22050); ++i)
      p = std::max(p, std::abs(x[i]));
    return p;
  };
  EXPECT_EQ(loudest(0.0f, 0.2f), 0.0f);
  EXPECT_GT(loudest(0.2f, 0.3f), 0.9f);
  EXPECT_EQ(loudest(0.301f, 0.5f), 0.0f);
}

TEST(SoundSynthTest, FiltersDarkenAndThinTheNoise) {
  auto noise = [](SynthNoise layer) {
    SoundSynth s(1.0f, 9);
    s.add(layer);
    return s.samples();
  };
  auto white = noise({});
  auto dark = noise({.lowPassHz = 500.0f});
  auto thin = noise({.lowPassHz = 4000.0f, .highPassHz = 1000.0f});
  EXPECT_NEAR(brightness(white), 2.0f, 0.1f);  // white noise: the step carries twice the power
  EXPECT_LT(brightness(dark), 0.2f * brightness(white));
  // The high-pass takes the low end out: almost nothing left after a heavy low-pass of it.
  auto lowOf = [](const std::vector<float>& x) {
    double sum = 0.0, low = 0.0;
    for (float v : x) {
      low += 0.01 * (v - low);
      sum += low * low;
    }
    return sum / static_cast<double>(x.size());
  };
  EXPECT_LT(lowOf(thin), 0.2 * lowOf(noise({.lowPassHz = 4000.0f})));
}

TEST(SoundSynthTest, ALoopCarriesLayersOverTheEndToTheStart) {
  auto tail = [](bool loop) {
    SoundSynth s(1.0f);
    s.looping(loop);
    s.add(SynthTone{.hz = 300.0f, .start = 0.9f, .length = 0.3f});
    float p = 0.0f;
    for (std::size_t i = 0; i < 2205; ++i) p = std::max(p, std::abs(s.samples()[i]));  // the first 0.1 s
    return p;
  };
  EXPECT_GT(tail(true), 0.9f);
  EXPECT_EQ(tail(false), 0.0f);
}

TEST(SoundSynthTest, BadNumbersAddNothingAndTheLimiterKeepsTheMixUnclipped) {
  // Lengths and rates out of reason never crash and never give a huge buffer.
  EXPECT_TRUE(SoundSynth(-1.0f).samples().empty());
  EXPECT_TRUE(SoundSynth(kNaN).samples().empty());
  EXPECT_TRUE(SoundSynth(kInf).samples().empty());
  EXPECT_EQ(SoundSynth(1e9f).seconds(), 600.0f);
  EXPECT_EQ(SoundSynth(1.0f, 1, 0).rate(), SoundSynth::kDefaultRate);
  EXPECT_EQ(SoundSynth(1.0f, 1, 1'000'000).rate(), SoundSynth::kDefaultRate);
  SoundSynth empty(0.0f);
  empty.add(SynthTone{}).add(SynthNoise{});
  EXPECT_TRUE(empty.clip("empty")->empty());

  SoundSynth s(0.2f);
  for (float bad : {kNaN, kInf, -kInf}) {
    s.add(SynthTone{.hz = bad});
    s.add(SynthTone{.start = bad});
    s.add(SynthTone{.level = bad});
    s.add(SynthTone{.envelope = {.decay = bad}});
    s.add(SynthTone{.partials = {{bad, 1.0f}}});
    s.add(SynthNoise{.lowPassHz = bad});
    s.add(SynthNoise{.length = bad});
    s.add(SynthNoise{.envelope = {.attack = bad}});
  }
  EXPECT_EQ(s.peak(), 0.0f);
  s.add(SynthTone{.start = 5.0f});  // past the end
  EXPECT_EQ(s.peak(), 0.0f);

  // Three loud layers sum far over 1; the limiter brings the whole mix under its ceiling.
  for (int i = 0; i < 3; ++i) s.add(SynthTone{.hz = 100.0f, .level = 0.9f});
  EXPECT_GT(s.peak(), 2.0f);
  std::vector<float> before = s.samples();
  s.limit(0.9f);
  EXPECT_NEAR(s.peak(), 0.9f, 1e-5f);
  EXPECT_NEAR(s.samples()[100] / before[100], 0.9f / 2.7f, 0.01f) << "scaled, not clipped";

  // The soft clip leaves the quiet parts and rounds the loud ones off towards 1, keeping their order.
  SoundSynth loud(0.1f);
  loud.add(SynthTone{.hz = 50.0f, .level = 3.0f});
  std::vector<float> raw = loud.samples();
  loud.softClip(0.8f);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (std::abs(raw[i]) <= 0.8f) {
      ASSERT_EQ(loud.samples()[i], raw[i]) << i;
    }
    ASSERT_LE(std::abs(loud.samples()[i]), 1.0f) << i;
    if (i > 0 && raw[i] > raw[i - 1]) {
      ASSERT_GE(loud.samples()[i], loud.samples()[i - 1]) << i;
    }
  }
  EXPECT_GT(loud.peak(), 0.99f);
}

TEST(SoundSynthTest, AClipWrittenAsWavReadsBackTheSame) {
  SoundSynth s = recipe(3);
  auto clip = s.clip("recipe");
  ASSERT_EQ(clip->frequency(), 22050);
  TempDir dir;
  std::string error;
  ASSERT_TRUE(writeWav(*clip, dir.path() / "recipe.wav", error)) << error;
  auto back = AudioClip::load((dir.path() / "recipe.wav").string());
  EXPECT_EQ(back->samples(), clip->samples());
  EXPECT_EQ(back->frequency(), 22050);
  EXPECT_EQ(back->channels(), 1);

  EXPECT_FALSE(writeWav(*clip, dir.path() / "no such folder" / "x.wav", error));
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace rl::test
