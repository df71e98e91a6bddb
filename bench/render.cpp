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
  WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.vsync = false;
  std::string why;
  auto window = Window::open(options, why);
  if (!window) {
    state.SkipWithError(("no display, nothing measured: " + why).c_str());
    return;
  }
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
