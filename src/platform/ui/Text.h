#pragma once
// A label: UTF-8 text in one of the interface fonts, aligned and wrapped inside its rect.
// Right-to-left text (Arabic) is shaped and put in visual order before it is drawn.
// Labels don't catch pointers unless asked, so they never block the button they sit on.
#include "platform/ui/FontFace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <string>
#include <vector>

namespace rl {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  // Logical-order UTF-8; malformed bytes are shown as U+FFFD.
  std::string text;
  FontFace font = FontFace::Latin;
  float fontSize = 24.0f;  // reference pixels
  TextAlign alignment = TextAlign::Left;
  TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
  bool wrap = true;
  bool rightToLeft = false;
  float lineSpacing = 1.0f;
  // Drawn smaller when it doesn't fit its rect (a line wider than the rect, or wrapped
  // lines taller than it), down to minFontScale of fontSize.
  bool shrinkToFit = false;
  float minFontScale = 0.45f;

  void setText(std::string value) { text = std::move(value); }

  void draw(UiPainter& painter, const ScreenRect& rect, float scale) override;
  // The lines as last laid out (display order), for tests and layout checks.
  const std::vector<TextLine>& lines() const { return lines_; }
  // The pixel size the lines were last laid out at (below the asked size when shrunk).
  float fittedPixels() const { return fitted_; }

 private:
  bool fits(const ScreenRect& rect, float pixels) const;
  // Layout is redone only when something it depends on changed.
  struct LayoutKey {
    std::string text;
    FontFace font = FontFace::Latin;
    float pixels = 0.0f;
    float width = -1.0f;
    float height = -1.0f;
    bool wrap = false;
    bool shrink = false;
    bool rightToLeft = false;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey key_;
  std::vector<TextLine> lines_;
  float fitted_ = 0.0f;
};

}  // namespace rl
