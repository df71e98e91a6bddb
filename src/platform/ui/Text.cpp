#include "platform/ui/Text.h"

#include "platform/text/Utf8.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace rl {

// Half a pixel of slack: a line measured exactly as wide as its box fits.
bool Text::fits(const ScreenRect& rect, float pixels) const {
  for (const TextLine& line : lines_)
    if (line.width > rect.width() + 0.5f) return false;
  // One line may stand taller than a slim box (its glyphs are smaller than the size);
  // wrapped lines must stay inside it.
  return lines_.size() <= 1 || pixels * lineSpacing * static_cast<float>(lines_.size()) <= rect.height() + 0.5f;
}

void Text::draw(UiPainter& painter, const ScreenRect& rect, float scale) {
  float pixels = fontSize * scale;
  if (!std::isfinite(pixels) || pixels <= 0.0f || text.empty()) return;
  LayoutKey key{text, font, pixels, rect.width(), shrinkToFit ? rect.height() : -1.0f, wrap, rightToLeft,
                shrinkToFit};
  if (!(key == key_)) {
    std::string clean = utf8::isValid(text) ? text : utf8::sanitize(text);
    const float smallest = pixels * std::clamp(minFontScale, 0.05f, 1.0f);
    float size = pixels;
    while (true) {
      lines_ = breakLines(clean, rect.width(), wrap, rightToLeft,
                          [&](std::string_view line) { return painter.measure(font, size, line); });
      if (!shrinkToFit || size <= smallest || fits(rect, size)) break;
      size = std::max(size * 0.92f, smallest);
    }
    fitted_ = size;
    key_ = std::move(key);
  }
  pixels = fitted_;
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
