// Frame time of the battlefield with a full in-game HUD on top (buttons, counters, bars,
// crosshair) at 1280x720: the 3-D scene, the interface layout and its draw lists together.
// Needs a display (run it under xvfb-run).
#include "Battlefield.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rl;

// Returns the new object so that callers can add a Button, a label or a fill to it; its Image is
// there to be fetched.
GameObject& panel(Runtime& rt, Transform& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size,
                  Vec4 color) {
  GameObject& o = rt.createObject(name, &parent);
  o.addComponent<RectTransform>().place(anchor, at, size);
  o.addComponent<Image>().color = color;
  return o;
}

// Stretching over the parent and centring both ways keeps the text in the middle of a panel of any
// size, so callers pass no position.
void label(Runtime& rt, GameObject& on, const std::string& text, float size) {
  GameObject& o = rt.createObject("Label", &on.transform());
  o.addComponent<RectTransform>().stretch();
  Text& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = TextAlign::Center;
  t.verticalAlignment = TextVerticalAlign::Middle;
}

void button(Runtime& rt, Transform& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size,
            const std::string& text) {
  GameObject& b = panel(rt, parent, name, anchor, at, size, {0.1f, 0.1f, 0.1f, 0.55f});
  b.addComponent<Button>();
  label(rt, b, text, 26);
}

// Puts 19 panels, eight of them buttons, and 13 labels under one Canvas. Offsets run inwards from
// the anchor: an anchor of 1 takes negative offsets and an anchor of 0 positive ones.
void buildHud(Runtime& rt) {
  GameObject& canvas = rt.createObject("HUD");
  canvas.addComponent<Canvas>();
  Transform& c = canvas.transform();
  button(rt, c, "Fire", {1, 1}, {-110, -110}, {150, 150}, "FIRE");
  button(rt, c, "Zoom", {1, 1}, {-270, -80}, {110, 110}, "ZOOM");
  button(rt, c, "Reload", {1, 1}, {-110, -280}, {110, 110}, "R");
  button(rt, c, "Pause", {1, 0}, {-50, 50}, {70, 70}, "II");
  const char* consumables[] = {"MedKit", "AirStrike", "Armour"};
  // Slots are 110 apart and buttons 96 wide, which leaves gaps of 14. Slot 2 has its button at x =
  // 300 and its count at x = 335, 40 further from the edge, reading 4.
  for (int i = 0; i < 3; ++i) {
    button(rt, c, consumables[i], {0, 1}, {80.0f + i * 110.0f, -80}, {96, 96}, consumables[i]);
    GameObject& count = panel(rt, c, "Count", {0, 1}, {115.0f + i * 110.0f, -120}, {34, 28},
                              {0.8f, 0.1f, 0.1f, 1});
    label(rt, count, std::to_string(i + 2), 20);
  }
  GameObject& kills = panel(rt, c, "Kills", {0.5f, 0}, {0, 40}, {220, 50}, {0, 0, 0, 0.4f});
  label(rt, kills, "KILLS 3 / 12", 28);
  GameObject& ammo = panel(rt, c, "Ammo", {1, 1}, {-300, -220}, {160, 44}, {0, 0, 0, 0.4f});
  label(rt, ammo, "5 / 30", 28);
  // Back and bar share one rectangle, so the back shows where the bar is not filled. Health (i =
  // 0) fills 0.75 * 260 = 195 units and armour (i = 1) 0.4 * 260 = 104.
  for (int i = 0; i < 2; ++i) {
    panel(rt, c, "BarBack", {0, 0}, {160, 40.0f + i * 30}, {260, 20}, {0, 0, 0, 0.5f});
    GameObject& bar = panel(rt, c, i ? "Armour" : "Health", {0, 0}, {160, 40.0f + i * 30}, {260, 20},
                            i ? Vec4(0.3f, 0.6f, 1, 1) : Vec4(0.2f, 0.85f, 0.3f, 1));
    Image& fill = *bar.getComponent<Image>();
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.setFillAmount(i ? 0.4f : 0.75f);
  }
  panel(rt, c, "CrosshairH", {0.5f, 0.5f}, {0, 0}, {40, 3}, {1, 1, 1, 0.9f});
  panel(rt, c, "CrosshairV", {0.5f, 0.5f}, {0, 0}, {3, 40}, {1, 1, 1, 0.9f});
  button(rt, c, "AutoShoot", {0, 0}, {80, 130}, {130, 44}, "AUTO");
}

// The window is declared outside the inner block so that it outlives the Runtime, whose renderer
// draws into it. On null, openBenchWindow has already marked the run as skipped.
void BM_BattlefieldWithHudFrame(benchmark::State& state) {
  auto window = rl::bench::openBenchWindow(state);
  if (!window) return;
  {
    Runtime rt;
    rt.system<UiSystem>();
    Renderer& renderer = rt.system<Renderer>();
    if (!renderer.attachWindow(*window)) {
      state.SkipWithError("the GL backend did not start");
      return;
    }
    rl::bench::buildBattlefield(rt);
    buildHud(rt);
    // Untimed frames take one-time work, such as uploads and first shader compiles, out of the
    // measurement.
    for (int i = 0; i < 5; ++i) rt.stepFrame();
    for (auto _ : state) {
      // Events and the swap are timed along with the step, so the result covers the whole loop of
      // a frame.
      window->pumpEvents();
      rt.stepFrame();
      window->swap();
    }
    state.counters["drawn"] = renderer.stats().drawn;
    // Must happen while the renderer and the window both still exist, so it comes before the block
    // ends.
    renderer.detachWindow();
  }
}
BENCHMARK(BM_BattlefieldWithHudFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
