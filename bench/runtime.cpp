// Per-frame cost of the runtime, and what a message by name costs next to a direct call.
#include "platform/core/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rl;

inline constexpr Message<> kSpin{"Spin"};

class Spinner : public Component {
 public:
  float angle = 0;
  void Update() override { angle += time().deltaTime(); }
  void Spin() { angle += 1.0f; }
  RL_MESSAGES(Spinner, {kSpin, &Spinner::Spin})
};

class Idle : public Component {};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) runtime.createObject("o").addComponent<Spinner>();
  for (auto _ : state) runtime.stepFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000)->Arg(10000);

void BM_FrameWithIdleObjects(benchmark::State& state) {
  // Components without per-frame hooks should cost nothing per frame.
  Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) runtime.createObject("o").addComponent<Idle>();
  for (auto _ : state) runtime.stepFrame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(10000);

void BM_MessageByName(benchmark::State& state) {
  Runtime runtime;
  GameObject& o = runtime.createObject("o");
  o.addComponent<Idle>();
  auto& s = o.addComponent<Spinner>();
  const MessageId spin("Spin");
  for (auto _ : state) benchmark::DoNotOptimize(o.sendMessage(spin));
  benchmark::DoNotOptimize(s.angle);
}
BENCHMARK(BM_MessageByName);

void BM_TypedMessage(benchmark::State& state) {
  // Includes interning the name, as every send of a message constant pays.
  Runtime runtime;
  GameObject& o = runtime.createObject("o");
  o.addComponent<Spinner>();
  for (auto _ : state) benchmark::DoNotOptimize(o.sendMessage(kSpin));
}
BENCHMARK(BM_TypedMessage);

void BM_DirectCall(benchmark::State& state) {
  Runtime runtime;
  auto& s = runtime.createObject("o").addComponent<Spinner>();
  Spinner* volatile target = &s;
  for (auto _ : state) target->Spin();
  benchmark::DoNotOptimize(s.angle);
}
BENCHMARK(BM_DirectCall);

}  // namespace
