#pragma once
// Anything the interface draws (images, text). The drawn colour is `color` times the tint
// a Button or Toggle applies; raycastTarget decides whether it catches pointers.
#include "platform/core/Component.h"
#include "platform/ui/ScreenRect.h"

namespace rl {

class UiPainter;

class Graphic : public Component {
 public:
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  const Vec4& tint() const { return tint_; }
  void setTint(const Vec4& tint) { tint_ = tint; }
  Vec4 drawColor() const { return color * tint_; }

  // Draws into `rect` (screen pixels); `scale` is the canvas scale for sizes in reference pixels.
  virtual void draw(UiPainter& painter, const ScreenRect& rect, float scale) = 0;

 private:
  Vec4 tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace rl
