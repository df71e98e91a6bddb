#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace rl {

ScreenRect RectTransform::layoutIn(const ScreenRect& parent, float scale) const {
  Vec2 parentSize = parent.size();
  Vec2 anchorLow = parent.min + anchorMin * parentSize;
  Vec2 anchorHigh = parent.min + anchorMax * parentSize;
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

ScreenRect screenRectOf(const GameObject& object) {
  if (const Canvas* c = object.getComponent<Canvas>()) return c->screenRect();
  const Transform* parent = object.transform().parent();
  ScreenRect parentRect = parent ? screenRectOf(parent->gameObject())
                                 : ScreenRect{{0, 0}, {float(Screen::width), float(Screen::height)}};
  if (const RectTransform* rt = object.getComponent<RectTransform>()) {
    const Canvas* canvas = rt->canvas();
    return rt->layoutIn(parentRect, canvas ? canvas->scaleFactor() : 1.0f);
  }
  return parentRect;
}

ScreenRect RectTransform::screenRect() const { return screenRectOf(gameObject()); }

Vec2 RectTransform::rectSize() const {
  const Canvas* c = canvas();
  float scale = c ? c->scaleFactor() : 1.0f;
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
