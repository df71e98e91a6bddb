/*
 * Resolves an image's settings into one painter call: a shape other than a rectangle is drawn as
 * an ellipse and skips sprite and fill, while a rectangle goes by its fill method.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace rl {

void Image::setFillAmount(float amount) {
  // std::clamp would let a NaN through, so anything not finite, +infinity included, becomes an
  // empty fill.
  fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::setNativeSize() {
  RectTransform* rt = getComponent<RectTransform>();
  if (!sprite || !rt) {
    log::warn("Image '{}': setNativeSize needs a sprite and a RectTransform", name());
    return;
  }
  // With stretched anchors the size delta is a margin, so pin the anchors together first.
  Vec2 anchor = (rt->anchorMin + rt->anchorMax) * 0.5f;
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = sprite->size;
}

void Image::draw(UiPainter& painter, const ScreenRect& rect, float scale) {
  const Sprite* s = sprite ? &*sprite : nullptr;
  Vec4 c = drawColor();
  if (shape != Shape::Rectangle) {
    // The floor of half a pixel keeps a thin ring from vanishing at small canvas scales; an
    // ellipse passes 0.
    const float width = shape == Shape::Ring ? std::max(ringWidth * scale, 0.5f) : 0.0f;
    painter.fillEllipse(rect, c, width);
    return;
  }
  switch (fillMethod) {
    case FillMethod::None:
      painter.fillRect(rect, c, s);
      break;
    case FillMethod::Horizontal:
      painter.fillHorizontal(rect, c, s, fillAmount_, fillOrigin == FillOrigin::Right);
      break;
    case FillMethod::Radial360:
      painter.fillRadial(rect, c, s, fillAmount_, fillClockwise);
      break;
  }
}

}  // namespace rl
