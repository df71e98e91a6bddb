// Frame time of a battlefield: 50 soldiers (capsule and box figures) and 20 buildings on a
// terrain, with sun, fog, sky and a camp fire, drawn at 1280x720; with and without the sun's
// shadows (first argument) and anti-aliasing (second), so each one's cost is the difference. Needs a display (run it
// under xvfb-run); without one it says so and measures nothing.
#include "Battlefield.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rl;
using rl::bench::buildBattlefield;

// One window for every run and repetition: a busy X server now and then refuses a new
// one, and the library aborts the whole run when one repetition of several fails.
Window* benchWindow(benchmark::State& state) {
  static std::unique_ptr<Window> window = rl::bench::openBenchWindow(state);
  if (!window) state.SkipWithError("no display, nothing measured");
  return window.get();
}

void BM_BattlefieldFrame(benchmark::State& state) {
  Window* window = benchWindow(state);
  if (!window) return;
  {
    Runtime rt;
    Renderer& renderer = rt.system<Renderer>();
    if (!renderer.attachWindow(*window)) {
      state.SkipWithError("the GL backend did not start");
      return;
    }
    buildBattlefield(rt);
    renderer.settings.shadows = state.range(0) != 0;
    renderer.settings.antiAliasing = state.range(1) != 0;
    for (int i = 0; i < 5; ++i) rt.stepFrame();  // uploads, first-use shader compiles
    for (auto _ : state) {
      window->pumpEvents();
      rt.stepFrame();
      window->swap();
    }
    state.counters["drawn"] = renderer.stats().drawn;
    state.counters["culled"] = renderer.stats().culled;
    renderer.detachWindow();
  }
}
BENCHMARK(BM_BattlefieldFrame)
    ->ArgNames({"shadows", "aa"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
