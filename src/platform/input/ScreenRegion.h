#pragma once
// A rectangle of the screen, in pixels or in screen units (0..1 of width and height),
// origin top-left, y down. Screen units follow the screen when its size changes.
#include "platform/core/Math.h"
#include "platform/core/Screen.h"

namespace rl {

struct ScreenRegion {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  bool normalized = false;

  static ScreenRegion pixels(Vec2 min, Vec2 max) { return {min, max, false}; }
  static ScreenRegion screenUnits(Vec2 min, Vec2 max) { return {min, max, true}; }

  Vec2 pixelMin() const { return normalized ? min * screenSize() : min; }
  Vec2 pixelMax() const { return normalized ? max * screenSize() : max; }
  Vec2 centre() const { return (pixelMin() + pixelMax()) * 0.5f; }
  bool contains(Vec2 pixel) const {
    Vec2 a = pixelMin(), b = pixelMax();
    return pixel.x >= a.x && pixel.y >= a.y && pixel.x < b.x && pixel.y < b.y;
  }

 private:
  static Vec2 screenSize() { return Vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)); }
};

}  // namespace rl
