/*
 * Works out where elements lie on screen from their anchors, pivot and offsets. Nothing is cached:
 * each query climbs the parents to the nearest canvas, or to the whole screen at scale 1, and
 * applies the layouts on the way back down. A rectangle and a scale travel together, since
 * children need both.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rl {

ScreenRect RectTransform::layoutIn(const ScreenRect& parent, float scale) const {
  Vec2 parentSize = parent.size();
  Vec2 anchorLow = parent.min + anchorMin * parentSize;
  Vec2 anchorHigh = parent.min + anchorMax * parentSize;
  // Anchors follow the parent while sizeDelta is in reference pixels: with both anchors at 0.5 in
  // a parent 1000 wide, a delta of 100 at scale 2 gives 200, and a centred pivot puts it at 400 to
  // 600.
  Vec2 size = (anchorHigh - anchorLow) + sizeDelta * scale;
  Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition * scale;
  // The transform's scale grows or shrinks the element around its pivot (button pulses).
  Vec3 s = transform().localScale();
  size *= Vec2(s.x, s.y);
  ScreenRect r;
  r.min = pivotAt - size * pivot;
  r.max = r.min + size;
  return r;
}

float RectTransform::childScale(float scale) const {
  const Vec3 s = transform().localScale();
  // Children get a single scale number, so an uneven stretch isn't passed down to them.
  if (std::abs(s.x - s.y) > 1e-4f) return scale;
  return scale * std::max(s.x, 0.0f);
}

namespace {

// The rectangle of `object` and the scale its children are laid out at.
std::pair<ScreenRect, float> layoutOf(const GameObject& object) {
  if (const Canvas* c = object.getComponent<Canvas>()) return {c->screenRect(), c->scaleFactor()};
  const Transform* parent = object.transform().parent();
  std::pair<ScreenRect, float> above = parent ? layoutOf(parent->gameObject())
                                              : std::pair{ScreenRect{{0, 0}, {float(Screen::width), float(Screen::height)}}, 1.0f};
  if (const RectTransform* rt = object.getComponent<RectTransform>())
    return {rt->layoutIn(above.first, above.second), rt->childScale(above.second)};
  // An object without a RectTransform is transparent to layout and hands on its parent's
  // rectangle.
  return above;
}

}  // namespace

ScreenRect screenRectOf(const GameObject& object) { return layoutOf(object).first; }

ScreenRect RectTransform::screenRect() const { return screenRectOf(gameObject()); }

Vec2 RectTransform::rectSize() const {
  const Canvas* c = canvas();
  float scale = c ? c->scaleFactor() : 1.0f;
  // Back to reference pixels; a scale of zero or less would spoil the division, so 1 stands in.
  return screenRect().size() / (scale > 0.0f ? scale : 1.0f);
}

void RectTransform::stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  pivot = pivotPoint;
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

}  // namespace rl
