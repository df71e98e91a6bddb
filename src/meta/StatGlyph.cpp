#include "meta/StatGlyph.h"

#include "platform/ui/UiPainter.h"

#include <algorithm>

namespace rl {

namespace {

// Shapes on a unit square (0..1 from the top-left) mapped into the glyph's square.
class Sketch {
 public:
  Sketch(UiPainter& p, const ScreenRect& rect, const Vec4& color) : p_(p), color_(color) {
    side_ = std::min(rect.width(), rect.height());
    origin_ = rect.center() - Vec2(side_ * 0.5f);
  }
  void box(float x0, float y0, float x1, float y1) const { p_.fillRect(at(x0, y0, x1, y1), color_, nullptr); }
  void oval(float x0, float y0, float x1, float y1, float ring = 0.0f) const {
    p_.fillEllipse(at(x0, y0, x1, y1), color_, ring * side_);
  }
  // A cartridge standing with its base at (x, base): case, neck and a rounded bullet.
  void cartridge(float x, float base, float width, float height) const {
    const float tip = height * 0.34f;
    box(x - width * 0.62f, base - height * 0.07f, x + width * 0.62f, base);  // the rim
    box(x - width * 0.5f, base - height + tip, x + width * 0.5f, base - height * 0.07f);
    oval(x - width * 0.5f, base - height, x + width * 0.5f, base - height + tip * 1.9f);
  }

 private:
  ScreenRect at(float x0, float y0, float x1, float y1) const {
    return {origin_ + Vec2(x0, y0) * side_, origin_ + Vec2(x1, y1) * side_};
  }
  UiPainter& p_;
  Vec4 color_;
  float side_ = 0.0f;
  Vec2 origin_{0.0f};
};

void magazine(const Sketch& s) {
  // The top round lying in the lips, bullet forward, over a body that bends forward as it
  // goes down, and the wider floor plate.
  s.box(0.36f, 0.17f, 0.58f, 0.26f);
  s.oval(0.5f, 0.17f, 0.7f, 0.26f);
  const int slices = 8;
  for (int i = 0; i < slices; ++i) {
    const float y = 0.28f + 0.07f * i, shift = 0.004f * i * i;
    s.box(0.33f + shift, y, 0.63f + shift, y + 0.072f);
  }
  const float end = 0.004f * (slices - 1) * (slices - 1);
  s.box(0.3f + end, 0.84f, 0.66f + end, 0.9f);
}

void crossHairs(const Sketch& s) {
  s.oval(0.2f, 0.2f, 0.8f, 0.8f, 0.075f);
  s.box(0.47f, 0.1f, 0.53f, 0.36f);
  s.box(0.47f, 0.64f, 0.53f, 0.9f);
  s.box(0.1f, 0.47f, 0.36f, 0.53f);
  s.box(0.64f, 0.47f, 0.9f, 0.53f);
  s.oval(0.455f, 0.455f, 0.545f, 0.545f);
}

void cartridges(const Sketch& s) {
  for (float x : {0.3f, 0.5f, 0.7f}) s.cartridge(x, 0.84f, 0.13f, 0.66f);
}

void flame(const Sketch& s) {
  s.oval(0.26f, 0.42f, 0.74f, 0.88f);
  s.oval(0.33f, 0.28f, 0.63f, 0.7f);
  s.oval(0.4f, 0.14f, 0.56f, 0.5f);
  s.oval(0.56f, 0.3f, 0.72f, 0.56f);
}

void cross(const Sketch& s) {
  s.box(0.38f, 0.14f, 0.62f, 0.86f);
  s.box(0.14f, 0.38f, 0.86f, 0.62f);
}

}  // namespace

void StatGlyph::draw(UiPainter& painter, const ScreenRect& rect, float) {
  if (rect.width() <= 0.0f || rect.height() <= 0.0f) return;
  const Sketch s(painter, rect, drawColor());
  if (stat == "clipsize")
    magazine(s);
  else if (stat == "damage")
    crossHairs(s);
  else if (stat == "stability")
    cartridges(s);
  else if (stat == "fire")
    flame(s);
  else if (stat == "health")
    cross(s);
  else
    s.cartridge(0.5f, 0.84f, 0.18f, 0.66f);
}

}  // namespace rl
