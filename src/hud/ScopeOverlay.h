#pragma once
// The view through a rifle scope: the screen goes black around a round opening with a
// soft inner edge and the steel rim of the eyepiece, a fine reticle (cross hairs,
// mil-dots, heavy outer posts) crosses it, and a small label under the centre shows the
// range or zoom. Beside the lower half of the opening the rifle's stock rises out of the
// dark in the finish the rifle wears (its colour, or its camouflage pattern). The opening
// follows the shorter side of the screen, so it stays a circle at any window shape.
// Put it on an element that fills its canvas (buildScopeOverlay makes one).
#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPainter.h"

#include <memory>
#include <optional>
#include <string>

namespace rl {

class Runtime;
class Texture;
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

  // The stock under the scope: shown or not, its finish's colour and the camouflage that
  // colour multiplies (tiling, sampled as the rifle's model shows it; none for a plain finish).
  bool showRifleBody = true;
  Vec4 rifleBodyColor{0.16f, 0.16f, 0.15f, 1.0f};
  std::shared_ptr<const Texture> rifleBodyPattern;
  void setRifleBody(const Vec4& color, std::shared_ptr<const Texture> pattern);
  // The colour the stock's finish has at a screen point (before its shading), or nothing
  // where the stock isn't: inside the opening and its rim, above the stock's outline.
  std::optional<Vec4> rifleBodyColorAt(const ScreenRect& rect, Vec2 point) const;
  // Where the stock's outline rises to, as a share of the radius below the centre.
  float rifleBodyTop = 0.35f;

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

 private:
  // Everything the mask, the stock, the eyepiece and the reticle are painted from: while it
  // stays the same, last frame's shapes are put down again.
  struct Look {
    Vec2 min{0.0f}, max{0.0f};
    float scale = 0.0f;
    Vec4 black{0.0f}, reticle{0.0f}, body{0.0f};
    float opening = 0.0f, rim = 0.0f, hair = 0.0f, post = 0.0f, dot = 0.0f, spacing = 0.0f, postFrom = 0.0f,
          bodyTop = 0.0f;
    int dots = 0;
    bool showBody = false;
    const Texture* pattern = nullptr;
    bool operator==(const Look&) const = default;
  };
  Look lookFor(const ScreenRect& rect, float scale) const;
  void drawShapes(UiPainter& painter, const ScreenRect& rect, float scale) const;
  void drawRifleBody(UiPainter& painter, const ScreenRect& rect, float scale) const;
  void drawEyepiece(UiPainter& painter, const ScreenRect& rect) const;

  PaintRecording shapes_;
  std::optional<Look> recordedLook_;
};

// A canvas above the HUD ("ScopeCanvas") with a full-screen ScopeOverlay ("ScopeOverlay"),
// hidden until the scope opens.
ScopeOverlay& buildScopeOverlay(Runtime& runtime, Transform* parent = nullptr, int sortOrder = 20);

}  // namespace rl
