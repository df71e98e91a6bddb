#pragma once
// Where a UI element sits inside its parent's rectangle. Everything follows the screen's
// convention: x right, y down, (0,0) is the parent's top-left corner and (1,1) its
// bottom-right, for anchors and pivot alike. anchoredPosition and sizeDelta are in the
// canvas's reference pixels; the canvas scale turns them into screen pixels.
#include "platform/core/Component.h"
#include "platform/ui/ScreenRect.h"

namespace rl {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Offset of the pivot from the anchor point (between the anchors, by pivot).
  Vec2 anchoredPosition{0.0f, 0.0f};
  // Size added to the distance between the anchors.
  Vec2 sizeDelta{100.0f, 100.0f};

  // The rectangle on screen now, from the parents up to the canvas.
  ScreenRect screenRect() const;
  // This element's rectangle inside a parent rectangle at a canvas scale.
  ScreenRect layoutIn(const ScreenRect& parent, float scale) const;
  // The scale this element hands down to what is under it: an even scale (a panel
  // popping in, a card shrinking in a carousel) shrinks the whole subtree, texts and
  // offsets included; a stretch along one axis (a filling bar) shapes only the element.
  float childScale(float scale) const;
  // Size in reference pixels.
  Vec2 rectSize() const;

  // Anchors on the parent's corners with no margin: the element fills its parent.
  void stretch();
  // A fixed-size element at `position` (reference pixels) from the anchor point.
  void place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});

  // The canvas this element is drawn on (nearest above), or null.
  Canvas* canvas() const;
};

// The screen rectangle of any object: its RectTransform's, else its parent's, else the screen.
ScreenRect screenRectOf(const GameObject& object);

}  // namespace rl
