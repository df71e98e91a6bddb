#pragma once
// Draws interface shapes and text into one of the drawing backend's draw lists. The only
// part of the elements that knows how geometry is emitted.
#include "platform/ui/FontFace.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Sprite.h"

#include <string_view>

struct ImDrawList;

namespace rl {

class FontLibrary;

class UiPainter {
 public:
  UiPainter(ImDrawList& list, const FontLibrary& fonts) : list_(&list), fonts_(&fonts) {}

  void fillRect(const ScreenRect& rect, const Vec4& color, const Sprite* sprite);
  // The left (or right) `amount` of the rectangle.
  void fillHorizontal(const ScreenRect& rect, const Vec4& color, const Sprite* sprite, float amount,
                      bool fromRight);
  // A pie from the top centre, sweeping `amount` of a full turn.
  void fillRadial(const ScreenRect& rect, const Vec4& color, const Sprite* sprite, float amount,
                  bool clockwise);

  // Width of one line of (display-order) text at a pixel size.
  float measure(FontFace face, float pixels, std::string_view text) const;
  // The rect's inscribed ellipse, smooth-edged; with ringWidth > 0 only an outline that
  // thick (pixels).
  void fillEllipse(const ScreenRect& rect, const Vec4& color, float ringWidth = 0.0f);
  void text(FontFace face, float pixels, Vec2 topLeft, const Vec4& color, std::string_view text);
  void pushClip(const ScreenRect& rect);
  void popClip();

 private:
  ImDrawList* list_;
  const FontLibrary* fonts_;
};

}  // namespace rl
