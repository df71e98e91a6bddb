#pragma once
// The view through a rifle scope: the screen goes black around a round opening with a
// soft inner edge, a fine reticle (cross hairs, mil-dots, heavy outer posts) crosses it,
// and a small label under the centre shows the range or zoom. The opening follows the
// shorter side of the screen, so it stays a circle at any window shape.
// Put it on an element that fills its canvas (buildScopeOverlay makes one).
#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace rl {

class Runtime;
class Transform;

class ScopeOverlay : public Graphic {
 public:
  ScopeOverlay() {
    color = {0.0f, 0.0f, 0.0f, 1.0f};
    raycastTarget = false;  // the fire and zoom buttons stay pressable through it
  }

  // Diameter of the opening as a share of the shorter screen side.
  float openingScale = 0.94f;
  // Width of the darkening just inside the rim, as a share of the radius.
  float rimSoftness = 0.07f;
  Vec4 reticleColor{0.02f, 0.02f, 0.02f, 0.95f};
  // Reference pixels: hair width, outer post width, mil-dot radius.
  float hairWidth = 1.5f;
  float postWidth = 6.0f;
  float dotRadius = 3.0f;
  // Mil-dots along each arm, spaced by this share of the radius; the posts start past them.
  int dotsPerArm = 4;
  float dotSpacing = 0.1f;
  float postStart = 0.55f;

  Vec4 labelColor{0.95f, 0.72f, 0.22f, 1.0f};
  float labelSize = 22.0f;  // reference pixels
  // What the label spot shows ("300 m", "x8"); nothing when empty.
  std::string label;
  void setLabel(std::string text) { label = std::move(text); }

  // Shows or hides the whole scope view.
  void setVisible(bool visible);
  bool visible() const;

  struct Circle {
    Vec2 centre{0.0f};
    float radius = 0.0f;
  };
  // The opening inside a screen rectangle (pixels).
  Circle openingIn(const ScreenRect& rect) const;
  // Where the label's top-left corner sits inside a screen rectangle (pixels).
  Vec2 labelSpotIn(const ScreenRect& rect, float scale) const;

  void draw(UiPainter& painter, const ScreenRect& rect, float scale) override;
};

// A canvas above the HUD ("ScopeCanvas") with a full-screen ScopeOverlay ("ScopeOverlay"),
// hidden until the scope opens.
ScopeOverlay& buildScopeOverlay(Runtime& runtime, Transform* parent = nullptr, int sortOrder = 20);

}  // namespace rl
