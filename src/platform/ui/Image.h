#pragma once
// A coloured or textured rectangle, optionally only partly filled (health bars, reload
// and cooldown dials).
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <optional>

namespace rl {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Radial360 };
  enum class FillOrigin { Left, Right };  // horizontal fills
  // Ellipse and Ring fill the rect's inscribed ellipse with smooth (anti-aliased) edges;
  // a ring is `ringWidth` reference pixels thick. Both are untextured and unfilled.
  enum class Shape { Rectangle, Ellipse, Ring };

  std::optional<Sprite> sprite;
  Shape shape = Shape::Rectangle;
  float ringWidth = 3.0f;
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  // Radial fills start at the top and run clockwise unless this is false.
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  // Sizes the element to the sprite's pixel size (reference pixels); nothing without a sprite.
  void setNativeSize();

  void draw(UiPainter& painter, const ScreenRect& rect, float scale) override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace rl
