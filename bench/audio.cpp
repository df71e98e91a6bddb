// What audio costs a frame: syncing many playing 3-D sources and the listener after
// LateUpdate, and a burst of one-shots (gunfire) through the voice pool.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace rl;

std::shared_ptr<AudioClip> tone(double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 22050));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.125f * static_cast<float>(i));
  return AudioClip::fromSamples("tone", samples, 1, 22050);
}

void BM_FrameWithPlayingSources(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  Runtime runtime;
  runtime.createObject("ears").addComponent<AudioListener>();
  auto clip = tone(2.0);
  std::vector<GameObject*> objects;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& o = runtime.createObject("src");
    auto& s = o.addComponent<AudioSource>(clip, false);
    s.loop = true;
    s.spatialBlend = 1.0f;
    s.play();
    objects.push_back(&o);
  }
  float t = 0;
  for (auto _ : state) {
    t += 0.016f;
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
    for (int i = 0; i < 8; ++i) s.playOneShot(shot);
    runtime.stepFrame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_OneShotBurst);

}  // namespace
