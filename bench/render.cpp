// Frame time of a battlefield: 50 soldiers (capsule and box figures) and 20 buildings on a
// terrain, with sun, fog, sky and a camp fire, drawn at 1280x720. Needs a display (run it
// under xvfb-run); without one it says so and measures nothing.
#include "Battlefield.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rl;
using rl::bench::buildBattlefield;

void BM_BattlefieldFrame(benchmark::State& state) {
  auto window = rl::bench::openBenchWindow(state);
  if (!window) return;
  {
    Runtime rt;
    Renderer& renderer = rt.system<Renderer>();
    if (!renderer.attachWindow(*window)) {
      state.SkipWithError("the GL backend did not start");
      return;
    }
    buildBattlefield(rt);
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
BENCHMARK(BM_BattlefieldFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
