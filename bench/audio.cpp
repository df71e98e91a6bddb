// What audio costs a frame: syncing many playing 3-D sources and the listener after
// LateUpdate, and a burst of one-shots (gunfire) through the voice pool. And what the
// synthesiser costs: a 16 s looping pad of twelve three-partial notes (a menu music bed,
// made when the menu first plays it) and a shot.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace rl;

// A phase step of 0.125 radians per sample at 22050 Hz gives about 439 Hz. A length of 2.0 s makes
// 44100 samples; a fraction of a sample is cut off.
std::shared_ptr<AudioClip> tone(double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 22050));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.125f * static_cast<float>(i));
  return AudioClip::fromSamples("tone", samples, 1, 22050);
}

void BM_FrameWithPlayingSources(benchmark::State& state) {
  // Has to come before the Runtime, because OpenAL Soft reads the variable when it starts up. The
  // final 0 keeps a value that is already set, so another driver can be chosen from outside.
  setenv("ALSOFT_DRIVERS", "null", 0);
  Runtime runtime;
  runtime.createObject("ears").addComponent<AudioListener>();
  auto clip = tone(2.0);
  std::vector<GameObject*> objects;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& o = runtime.createObject("src");
    auto& s = o.addComponent<AudioSource>(clip, false);
    // The clip lasts only 2 s; without looping, the sources would fall silent in a long run and
    // later frames would have less to do.
    s.loop = true;
    s.spatialBlend = 1.0f;
    s.play();
    objects.push_back(&o);
  }
  float t = 0;
  for (auto _ : state) {
    t += 0.016f;
    // Every source moves each frame, one radian from its neighbour on a unit circle, so each sync
    // has new positions to pass on.
    for (std::size_t i = 0; i < objects.size(); ++i)
      objects[i]->transform().setPosition({std::sin(t + i), 0, std::cos(t + i)});
    runtime.stepFrame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithPlayingSources)->Arg(16)->Arg(64);

void BM_OneShotBurst(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  Runtime runtime;
  auto& s = runtime.createObject("rifle").addComponent<AudioSource>(nullptr, false);
  auto shot = tone(0.3);
  for (auto _ : state) {
    // A shot lasts 0.3 s, or 18 frames of game time, so bursts overlap: 8 * 18 = 144 shots start
    // before the first would have ended.
    for (int i = 0; i < 8; ++i) s.playOneShot(shot);
    runtime.stepFrame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_OneShotBurst);

void BM_SynthesiseMusicBed(benchmark::State& state) {
  for (auto _ : state) {
    SoundSynth s(16.0f);
    s.looping();
    // Chords start at 0, 4, 8 and 12 s and last 6 s, so each overlaps the next by 2 s and the last
    // runs to 18 s, past the 16 s end. The fourth is 1.3 times the first: 220 Hz becomes 286 Hz.
    for (int chord = 0; chord < 4; ++chord)
      for (float hz : {220.0f, 261.6f, 329.6f})
        s.add(SynthTone{.hz = hz * (1.0f + 0.1f * chord),
                        .start = 4.0f * chord,
                        .length = 6.0f,
                        .level = 0.07f,
                        .envelope = {.swell = true},
                        .partials = {{1.0f, 1.0f}, {1.003f, 0.6f}, {0.5f, 0.35f}}});
    benchmark::DoNotOptimize(s.clip("bed"));
  }
}
BENCHMARK(BM_SynthesiseMusicBed)->Unit(benchmark::kMillisecond);

void BM_SynthesiseShot(benchmark::State& state) {
  for (auto _ : state) {
    SoundSynth s(0.7f, 7);
    s.add(SynthNoise{.level = 0.8f, .lowPassHz = 800.0f, .envelope = {.attack = 0.0005f, .decay = 12.0f}});
    s.add(SynthNoise{.level = 4.3f, .lowPassHz = 71.0f, .envelope = {.attack = 0.0005f, .decay = 12.0f}});
    s.add(SynthNoise{.length = 0.004f, .level = 0.6f});
    // The three levels add up to 5.7, well above full scale, so limit() comes before clip().
    benchmark::DoNotOptimize(s.limit().clip("shot"));
  }
}
BENCHMARK(BM_SynthesiseShot)->Unit(benchmark::kMicrosecond);

}  // namespace
