#pragma once
// Right-to-left text for a renderer that only draws glyphs left to right: Arabic letters
// are replaced by their joined presentation forms (lam-alef ligatures included) and the
// line is put in visual order, so drawing the result left to right reads correctly.
#include <string>
#include <string_view>

namespace rl {

// Each '\n'-separated line is shaped and reordered on its own, with a right-to-left base
// direction; runs of Latin letters and digits keep their own left-to-right order.
// Malformed UTF-8 is replaced by U+FFFD first.
std::string shapeForDisplay(std::string_view logicalUtf8);
std::u32string shapeForDisplay(std::u32string_view logical);

// True when the text holds any right-to-left letter (Arabic, Hebrew...).
bool hasRightToLeft(std::string_view utf8);

}  // namespace rl
