#include "platform/ui/Text.h"

#include "platform/text/Utf8.h"
#include "platform/ui/UiPainter.h"

#include <cmath>

namespace rl {

void Text::draw(UiPainter& painter, const ScreenRect& rect, float scale) {
  float pixels = fontSize * scale;
  if (!std::isfinite(pixels) || pixels <= 0.0f || text.empty()) return;
  LayoutKey key{text, font, pixels, rect.width(), wrap, rightToLeft};
  if (!(key == key_)) {
    std::string clean = utf8::isValid(text) ? text : utf8::sanitize(text);
    lines_ = breakLines(clean, rect.width(), wrap, rightToLeft,
                        [&](std::string_view line) { return painter.measure(font, pixels, line); });
    key_ = std::move(key);
  }
  float lineHeight = pixels * lineSpacing;
  float total = lineHeight * static_cast<float>(lines_.size());
  float y = rect.min.y;
  if (verticalAlignment == TextVerticalAlign::Middle) y = rect.min.y + (rect.height() - total) * 0.5f;
  if (verticalAlignment == TextVerticalAlign::Bottom) y = rect.max.y - total;
  Vec4 c = drawColor();
  for (const TextLine& line : lines_) {
    float x = rect.min.x;
    if (alignment == TextAlign::Center) x = rect.min.x + (rect.width() - line.width) * 0.5f;
    if (alignment == TextAlign::Right) x = rect.max.x - line.width;
    // Whole pixels keep the glyphs as sharp as the atlas made them.
    painter.text(font, pixels, {std::round(x), std::round(y)}, c, line.text);
    y += lineHeight;
  }
}

}  // namespace rl
