#include "hud/ScopeOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// The interface draws rectangles only, so round shapes are stacked one-pixel rows. The
// row count is capped to keep a 4K frame well inside one draw list's vertex range.
constexpr int kMaxRows = 600;
constexpr int kRimLayers = 5;
constexpr float kRimDarkness = 0.55f;

float halfChord(float radius, float dy) {
  float d = radius * radius - dy * dy;
  return d > 0.0f ? std::sqrt(d) : 0.0f;
}

ScreenRect span(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y1}};
}

void disc(UiPainter& p, Vec2 c, float r, const Vec4& color) {
  int rows = std::clamp(static_cast<int>(std::ceil(2.0f * r)), 2, 64);
  float h = 2.0f * r / rows;
  for (int i = 0; i < rows; ++i) {
    float y0 = c.y - r + i * h;
    float hw = halfChord(r, y0 + h * 0.5f - c.y);
    if (hw > 0.0f) p.fillRect(span(c.x - hw, y0, c.x + hw, y0 + h), color, nullptr);
  }
}

}  // namespace

void ScopeOverlay::setVisible(bool visible) {
  gameObject().setActive(visible);
}

bool ScopeOverlay::visible() const {
  return gameObject().activeInHierarchy();
}

ScopeOverlay::Circle ScopeOverlay::openingIn(const ScreenRect& rect) const {
  float shorter = std::min(rect.width(), rect.height());
  return {rect.center(), std::max(0.0f, shorter * openingScale * 0.5f)};
}

Vec2 ScopeOverlay::labelSpotIn(const ScreenRect& rect, float) const {
  Circle c = openingIn(rect);
  // Right of the lower post, clear of the dots, inside the opening.
  return c.centre + Vec2(0.08f, 0.64f) * c.radius;
}

void ScopeOverlay::draw(UiPainter& p, const ScreenRect& rect, float scale) {
  Circle c = openingIn(rect);
  const float R = c.radius;
  const Vec4 black = drawColor();
  if (R <= 0.0f) {
    p.fillRect(rect, black, nullptr);
    return;
  }

  // Black above and below the opening, then row by row beside it.
  float top = c.centre.y - R, bottom = c.centre.y + R;
  if (top > rect.min.y) p.fillRect(span(rect.min.x, rect.min.y, rect.max.x, top), black, nullptr);
  if (bottom < rect.max.y)
    p.fillRect(span(rect.min.x, bottom, rect.max.x, rect.max.y), black, nullptr);
  int rows = std::clamp(static_cast<int>(std::ceil(2.0f * R)), 8, kMaxRows);
  float h = 2.0f * R / rows;
  float rim = std::clamp(rimSoftness, 0.0f, 1.0f) * R;
  for (int i = 0; i < rows; ++i) {
    float y0 = top + i * h, y1 = y0 + h;
    float dy = (y0 + y1) * 0.5f - c.centre.y;
    float hw = halfChord(R, dy);
    p.fillRect(span(rect.min.x, y0, c.centre.x - hw, y1), black, nullptr);
    p.fillRect(span(c.centre.x + hw, y0, rect.max.x, y1), black, nullptr);
    if (rim <= 0.0f) continue;
    // The tube's shadow: a few fainter bands just inside the rim.
    for (int j = 0; j < kRimLayers; ++j) {
      float outer = halfChord(R - rim * j / kRimLayers, dy);
      float inner = halfChord(R - rim * (j + 1) / kRimLayers, dy);
      if (outer <= inner) continue;
      Vec4 shade = black;
      shade.w *= kRimDarkness * (1.0f - (j + 0.5f) / kRimLayers);
      p.fillRect(span(c.centre.x - outer, y0, c.centre.x - inner, y1), shade, nullptr);
      p.fillRect(span(c.centre.x + inner, y0, c.centre.x + outer, y1), shade, nullptr);
    }
  }

  // Reticle: hairs across the whole opening, heavy posts on the outer part of the left,
  // right and lower arms (the upper one stays clear above the target), mil-dots inside.
  const Vec2 o = c.centre;
  float hair = std::max(1.0f, hairWidth * scale) * 0.5f;
  float post = std::max(2.0f, postWidth * scale) * 0.5f;
  p.fillRect(span(o.x - R, o.y - hair, o.x + R, o.y + hair), reticleColor, nullptr);
  p.fillRect(span(o.x - hair, o.y - R, o.x + hair, o.y + R), reticleColor, nullptr);
  float p0 = postStart * R;
  p.fillRect(span(o.x - R, o.y - post, o.x - p0, o.y + post), reticleColor, nullptr);
  p.fillRect(span(o.x + p0, o.y - post, o.x + R, o.y + post), reticleColor, nullptr);
  p.fillRect(span(o.x - post, o.y + p0, o.x + post, o.y + R), reticleColor, nullptr);
  float dot = std::max(1.5f, dotRadius * scale);
  for (int i = 1; i <= dotsPerArm; ++i) {
    float d = i * dotSpacing * R;
    for (Vec2 at : {Vec2(o.x - d, o.y), Vec2(o.x + d, o.y), Vec2(o.x, o.y - d), Vec2(o.x, o.y + d)})
      disc(p, at, dot, reticleColor);
  }

  if (!label.empty())
    p.text(FontFace::LatinBold, labelSize * scale, labelSpotIn(rect, scale), labelColor, label);
}

ScopeOverlay& buildScopeOverlay(Runtime& runtime, Transform* parent, int sortOrder) {
  runtime.beginBuild();
  GameObject& canvasObject = runtime.createObject("ScopeCanvas", parent);
  canvasObject.addComponent<Canvas>().sortOrder = sortOrder;
  GameObject& overlayObject = runtime.createObject("ScopeOverlay", &canvasObject.transform());
  overlayObject.addComponent<RectTransform>().stretch();
  ScopeOverlay& overlay = overlayObject.addComponent<ScopeOverlay>();
  runtime.endBuild();
  overlay.setVisible(false);
  return overlay;
}

}  // namespace rl
