#include "scenes/BloodSplatters.h"

#include "hud/PainFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "scenes/ScreenKit.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace rl {

using namespace screen;

namespace {

// The same drops every run: a small generator of our own, seeded per splatter.
struct Drops {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

void drop(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 at, Vec2 size, Vec4 color) {
  GameObject& d = element(rt, "Drop", parent, anchor, at, size);
  Image& image = paint(d, color, false);
  image.shape = Image::Shape::Ellipse;
}

// A splatter: a big blot, smaller ones round it and a few streaks running off it.
void splatter(Runtime& rt, Transform& parent, int index, Vec2 anchor, Vec2 centre) {
  GameObject& group = stretched(rt, ("Splatter" + std::to_string(index)).c_str(), parent);
  Transform& g = group.transform();
  Drops r{static_cast<uint32_t>(7919 * (index + 1))};
  const Vec4 dark{0.36f, 0.01f, 0.01f, 0.78f}, fresh{0.58f, 0.03f, 0.02f, 0.70f};
  drop(rt, g, anchor, centre, {150 + 50 * r.next(), 120 + 40 * r.next()}, dark);
  drop(rt, g, anchor, centre + Vec2(14, -8), {96, 80}, fresh);
  for (int k = 0; k < 12; ++k) {
    const float a = 6.2832f * r.next();
    const float reach = 80.0f + 90.0f * r.next();
    const float s = 12.0f + 26.0f * r.next();
    drop(rt, g, anchor, centre + reach * Vec2(std::cos(a), std::sin(a)), {s, s * (0.7f + 0.5f * r.next())},
         k % 3 ? dark : fresh);
  }
  // Runs dripping down from the blot.
  for (int k = 0; k < 3; ++k) {
    const float x = -50.0f + 100.0f * r.next();
    const float len = 60.0f + 70.0f * r.next();
    drop(rt, g, anchor, centre + Vec2(x, 40.0f + 0.5f * len), {10.0f + 6.0f * r.next(), len}, dark);
  }
  group.setActive(false);
}

}  // namespace

PainFade& buildBloodOverlay(Runtime& rt, Transform& parent) {
  GameObject& overlay = stretched(rt, "BloodOverlay", parent);
  PainFade& fade = overlay.addComponent<PainFade>();
  // Corners and edges, well away from the crosshair.
  const struct {
    Vec2 anchor, centre;
  } spots[] = {{{0, 0}, {150, 140}}, {{1, 0}, {-170, 150}}, {{0, 1}, {160, -150}}, {{1, 1}, {-150, -170}},
               {{0, 0.5f}, {110, -20}}};
  int i = 0;
  for (const auto& spot : spots) {
    splatter(rt, overlay.transform(), i++, spot.anchor, spot.centre);
    fade.BloodImages.emplace_back(&overlay.transform().children().back()->gameObject());
  }
  return fade;
}

}  // namespace rl
