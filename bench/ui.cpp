// Cost of the interface per frame: layout plus draw-list building for a screen of
// 200 elements (images, labels, buttons), as a busy HUD would have.
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

namespace {

using namespace rl;

void buildScreen(Runtime& runtime, int elements) {
  GameObject& canvas = runtime.createObject("canvas");
  canvas.addComponent<Canvas>();
  for (int i = 0; i < elements; ++i) {
    GameObject& o = runtime.createObject("e" + std::to_string(i), &canvas.transform());
    // The slot comes from the index: i % 20 is the column and the integer division i / 20 the row,
    // 60 units apart. Element 45 lands in column 5, row 2, at (300, 120); at 56 units wide,
    // neighbours keep a gap of 4.
    o.addComponent<RectTransform>().place({0, 0}, {float(i % 20) * 60.0f, float(i / 20) * 60.0f},
                                          {56, 56}, {0, 0});
    // Kinds rotate by index, so 200 elements give 67 filled images, 67 texts and 66 buttons. Each
    // button also gets a label object of its own, which makes the tree larger than the `elements`
    // count.
    switch (i % 3) {
      case 0: {
        Image& img = o.addComponent<Image>();
        // Here i is a multiple of 3, so its parity alternates from one image to the next: 0 fills
        // horizontally, 3 radially, 6 horizontally again.
        img.fillMethod = i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
        img.setFillAmount(0.7f);
        break;
      }
      case 1:
        o.addComponent<Text>().text = "Ammo " + std::to_string(i);
        break;
      default: {
        o.addComponent<Image>();
        o.addComponent<Button>();
        GameObject& label = runtime.createObject("label", &o.transform());
        label.addComponent<RectTransform>().stretch();
        label.addComponent<Text>().text = "GO";
      }
    }
  }
}

void BM_InterfaceFrame(benchmark::State& state) {
  Runtime runtime;
  UiSystem& ui = runtime.system<UiSystem>();
  buildScreen(runtime, static_cast<int>(state.range(0)));
  ui.buildFrame();  // fonts and first text layout out of the way
  for (auto _ : state) ui.buildFrame();
  // Read after the loop, so it describes the last frame built.
  state.counters["drawn"] = static_cast<double>(ui.drawnCount());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InterfaceFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FontAtlasBuild(benchmark::State& state) {
  Runtime runtime;
  UiSystem& ui = runtime.system<UiSystem>();
  for (auto _ : state) ui.rebuildFonts();
  // The texture the renderer has to upload.
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  state.counters["atlasWidth"] = atlas.TexWidth;
  state.counters["atlasHeight"] = atlas.TexHeight;
}
// The iteration count is fixed at three full rebuilds rather than left to the library's own timing
// search.
BENCHMARK(BM_FontAtlasBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
