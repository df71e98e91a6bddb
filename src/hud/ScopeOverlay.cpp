#include "hud/ScopeOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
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
// The eyepiece's steel rim round the opening, as a share of the radius.
constexpr float kEyepieceRim = 0.045f;
// The stock: how far below its top it reaches its full width, and that half width (shares
// of the radius); how wide one tile of its pattern is on the screen.
constexpr float kStockRise = 0.7f;
constexpr float kStockHalfWidth = 1.8f;
constexpr float kPatternTile = 1.3f;
constexpr int kMaxStockRows = 400;
constexpr float kStockBands = 6.0f;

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

float stockHalfWidth(float radius, float top, float y) {
  if (y < top) return 0.0f;
  const float t = 1.0f - std::min(1.0f, (y - top) / (kStockRise * radius));
  return kStockHalfWidth * radius * std::sqrt(std::max(0.0f, 1.0f - t * t));
}

Vec4 texel(const Texture& texture, float u, float v) {
  const int w = texture.width(), h = texture.height();
  const auto& px = texture.pixels();
  if (w <= 0 || h <= 0 || px.size() < static_cast<std::size_t>(w) * h * 4) return Vec4(1.0f);
  const int x = static_cast<int>(std::floor((u - std::floor(u)) * w)) % w;
  const int y = static_cast<int>(std::floor((v - std::floor(v)) * h)) % h;
  const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
  return Vec4(px[i], px[i + 1], px[i + 2], px[i + 3]) / 255.0f;
}

}  // namespace

void ScopeOverlay::setRifleBody(const Vec4& color, std::shared_ptr<const Texture> pattern) {
  rifleBodyColor = color;
  rifleBodyPattern = std::move(pattern);
}

std::optional<Vec4> ScopeOverlay::rifleBodyColorAt(const ScreenRect& rect, Vec2 point) const {
  if (!showRifleBody) return std::nullopt;
  const Circle c = openingIn(rect);
  const float R = c.radius;
  if (R <= 0.0f) return std::nullopt;
  const Vec2 d = point - c.centre;
  if (glm::length(d) <= R * (1.0f + kEyepieceRim)) return std::nullopt;
  if (std::abs(d.x) >= stockHalfWidth(R, c.centre.y + rifleBodyTop * R, point.y)) return std::nullopt;
  if (!rifleBodyPattern) return rifleBodyColor;
  const float tile = kPatternTile * R;
  return rifleBodyColor * texel(*rifleBodyPattern, d.x / tile, d.y / tile);
}

void ScopeOverlay::drawRifleBody(UiPainter& p, const ScreenRect& rect, float) const {
  if (!showRifleBody) return;
  const Circle c = openingIn(rect);
  const float R = c.radius;
  const float top = c.centre.y + rifleBodyTop * R, bottom = rect.max.y;
  if (R <= 0.0f || top >= bottom) return;
  const float rim = R * (1.0f + kEyepieceRim);
  const int rows = std::clamp(static_cast<int>(std::ceil(bottom - top)), 1, kMaxStockRows);
  const float h = (bottom - top) / rows;
  // One step across the screen: a texel of the pattern, or a fraction of the radius for a
  // plain finish; runs of one colour are drawn as one span.
  const float step = rifleBodyPattern && rifleBodyPattern->width() > 0
                         ? std::max(1.0f, kPatternTile * R / static_cast<float>(rifleBodyPattern->width()))
                         : std::max(2.0f, R / 40.0f);
  for (int i = 0; i < rows; ++i) {
    const float y0 = top + i * h, y1 = y0 + h, ym = (y0 + y1) * 0.5f;
    const float reach = stockHalfWidth(R, top, ym);
    if (reach <= 0.0f) continue;
    const float gap = halfChord(rim, ym - c.centre.y);
    // Lit from above, falling into shadow towards the bottom of the view.
    const float shade = 0.8f - 0.45f * (ym - top) / (bottom - top);
    for (float side : {-1.0f, 1.0f}) {
      if (reach <= gap) continue;
      float x0 = side < 0.0f ? c.centre.x - reach : c.centre.x + gap;
      float x1 = side < 0.0f ? c.centre.x - gap : c.centre.x + reach;
      x0 = std::max(x0, rect.min.x);
      x1 = std::min(x1, rect.max.x);
      if (x1 <= x0) continue;
      auto colourAt = [&](float x) {
        // Rounded: darker towards its flanks, in a few bands so runs stay long.
        const float band = std::floor(std::min(1.0f, std::abs(x - c.centre.x) / reach) * kStockBands) / kStockBands;
        const Vec4 col = rifleBodyColorAt(rect, {x, ym}).value_or(rifleBodyColor);
        return Vec4(Vec3(col) * shade * (1.0f - 0.55f * band * band), 1.0f);
      };
      float runStart = x0;
      Vec4 runColour = colourAt(x0 + 0.5f);
      for (float x = x0 + step; x < x1 + step; x += step) {
        const float at = std::min(x, x1);
        const Vec4 here = at < x1 ? colourAt(at + 0.5f) : runColour;
        if (at >= x1 || here != runColour) {
          p.fillRect(span(runStart, y0, at, y1), runColour, nullptr);
          runStart = at;
          runColour = here;
        }
      }
    }
  }
}

void ScopeOverlay::drawEyepiece(UiPainter& p, const ScreenRect& rect) const {
  const Circle c = openingIn(rect);
  const float R = c.radius, outer = R * (1.0f + kEyepieceRim);
  if (R <= 0.0f) return;
  const int rows = std::clamp(static_cast<int>(std::ceil(2.0f * outer)), 8, kMaxRows);
  const float h = 2.0f * outer / rows;
  for (int i = 0; i < rows; ++i) {
    const float y0 = c.centre.y - outer + i * h, y1 = y0 + h;
    const float dy = (y0 + y1) * 0.5f - c.centre.y;
    const float o = halfChord(outer, dy), in = halfChord(R, dy);
    if (o <= in) continue;
    // Blued steel, catching the light on its upper half.
    const float lift = 1.0f + 0.9f * std::max(0.0f, -dy / outer);
    const Vec4 steel{0.11f * lift, 0.115f * lift, 0.13f * lift, 1.0f};
    p.fillRect(span(c.centre.x - o, y0, c.centre.x - in, y1), steel, nullptr);
    p.fillRect(span(c.centre.x + in, y0, c.centre.x + o, y1), steel, nullptr);
  }
}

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

ScopeOverlay::Look ScopeOverlay::lookFor(const ScreenRect& rect, float scale) const {
  Look l;
  l.min = rect.min;
  l.max = rect.max;
  l.scale = scale;
  l.black = drawColor();
  l.reticle = reticleColor;
  l.body = rifleBodyColor;
  l.opening = openingScale;
  l.rim = rimSoftness;
  l.hair = hairWidth;
  l.post = postWidth;
  l.dot = dotRadius;
  l.spacing = dotSpacing;
  l.postFrom = postStart;
  l.bodyTop = rifleBodyTop;
  l.dots = dotsPerArm;
  l.showBody = showRifleBody;
  l.pattern = rifleBodyPattern.get();
  return l;
}

void ScopeOverlay::draw(UiPainter& p, const ScreenRect& rect, float scale) {
  const Look look = lookFor(rect, scale);
  // Under an opaque mask only the opening shows the world: the renderer need draw no more.
  if (look.black.w >= 0.999f)
    if (auto* renderer = runtime().findSystem<Renderer>()) {
      const Circle c = openingIn(rect);
      renderer->limitViewToCircle(c.centre, c.radius);
    }
  if (!(recordedLook_ && *recordedLook_ == look && p.replay(shapes_))) {
    p.beginRecording();
    drawShapes(p, rect, scale);
    if (p.endRecording(shapes_))
      recordedLook_ = look;
    else
      recordedLook_.reset();
  }
  if (!label.empty() && openingIn(rect).radius > 0.0f)
    p.text(FontFace::LatinBold, labelSize * scale, labelSpotIn(rect, scale), labelColor, label);
}

void ScopeOverlay::drawShapes(UiPainter& p, const ScreenRect& rect, float scale) const {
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

  drawRifleBody(p, rect, scale);
  drawEyepiece(p, rect);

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
