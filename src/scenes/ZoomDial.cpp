/*
 * Builds the scope dial back to front, as a dark plate, a gold arc, a disc over the arc's centre,
 * a caption and a knob, then hands the arc and knob to a radial_slider_zoom on the dial.
 */
#include "scenes/ZoomDial.h"

#include "hud/radial_slider_zoom.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "scenes/ScreenKit.h"

namespace rl {

using namespace screen;

GameObject& buildZoomDial(Runtime& rt, Transform& controls) {
  const float size = 100.0f;
  GameObject& dial = element(rt, "ZoomDial", controls, {1.0f, 0.5f}, {-240, -98}, {size, size}, {1.0f, 0.5f});
  paint(dial, {0.10f, 0.12f, 0.14f, 0.70f});  // catches the thumb
  // The arc: a clockwise sweep from the top, seen round the dark middle.
  Image& arc = paint(stretched(rt, "Arc", dial.transform()), {kGold.r, kGold.g, kGold.b, 0.85f}, false);
  arc.fillMethod = Image::FillMethod::Radial360;
  arc.setFillAmount(0.0f);
  GameObject& middle = element(rt, "Middle", dial.transform(), {0.5f, 0.5f}, {0, 0}, {size * 0.74f, size * 0.74f});
  disc(rt, middle, {0.06f, 0.07f, 0.09f, 0.95f}, false);
  label(element(rt, "Caption", dial.transform(), {0.5f, 0.5f}, {0, 0}, {90, 30}), "ZOOM", 18, TextAlign::Center,
        kMuted);
  // The disc reaches 37 units from the centre and the dial's side lies at 50, so 44 sets the knob
  // near the middle of the band left showing.
  const float radius = size * 0.44f;
  GameObject& knob = element(rt, "Knob", dial.transform(), {0.5f, 0.5f}, {0, -radius}, {18, 18});
  disc(rt, knob, kWhite, false);

  radial_slider_zoom& slider = dial.addComponent<radial_slider_zoom>();
  slider.bar = &arc;
  slider.button = &knob;
  slider.knobRadius = radius;
  return dial;
}

}  // namespace rl
