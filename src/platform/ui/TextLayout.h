#pragma once
// Breaks text into lines that fit a width. Right-to-left text is broken in logical order
// and each line is shaped on its own, so a wrapped Arabic sentence reads top to bottom
// and right to left like it should.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

struct TextLine {
  std::string text;  // display order
  float width = 0.0f;
};

// `measure` gives the drawn width of one display-order line. With wrap off only '\n' breaks.
// A single word wider than the line gets a line of its own rather than being split.
std::vector<TextLine> breakLines(std::string_view text, float maxWidth, bool wrap, bool rightToLeft,
                                 const std::function<float(std::string_view)>& measure);

}  // namespace rl
