/*
 * Splits text at newlines, then fills each line with words until the next one would make it too
 * wide, measuring the display-order text rather than the logical text.
 */
#include "platform/ui/TextLayout.h"

#include "platform/text/BidiText.h"

namespace rl {

namespace {

TextLine makeLine(std::string_view logical, bool rightToLeft,
                  const std::function<float(std::string_view)>& measure) {
  TextLine line;
  line.text = rightToLeft ? shapeForDisplay(logical) : std::string(logical);
  line.width = measure(line.text);
  return line;
}

void breakParagraph(std::string_view paragraph, float maxWidth, bool wrap, bool rightToLeft,
                    const std::function<float(std::string_view)>& measure, std::vector<TextLine>& out) {
  // An empty paragraph still yields a line, so blank lines keep their height.
  if (!wrap || paragraph.empty()) {
    out.push_back(makeLine(paragraph, rightToLeft, measure));
    return;
  }
  std::string current;
  // The laid-out form of current, kept so that a full line can be emitted without shaping and
  // measuring it again.
  TextLine fitted;
  std::size_t pos = 0;
  while (pos <= paragraph.size()) {
    std::size_t space = paragraph.find(' ', pos);
    std::string_view word =
        paragraph.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
    std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
    TextLine trial = makeLine(candidate, rightToLeft, measure);
    // At one unit per character and a width of 5, "aa bb cc" reaches "aa bb" (5), finds "aa bb cc"
    // (8) too wide, emits "aa bb" and starts again with "cc". While current is empty a word is
    // accepted at any width, which is what keeps an overlong word whole.
    if (!current.empty() && trial.width > maxWidth) {
      out.push_back(std::move(fitted));
      current = std::string(word);
      fitted = makeLine(current, rightToLeft, measure);
    } else {
      current = std::move(candidate);
      fitted = std::move(trial);
    }
    if (space == std::string_view::npos) break;
    pos = space + 1;
  }
  out.push_back(std::move(fitted));
}

}  // namespace

std::vector<TextLine> breakLines(std::string_view text, float maxWidth, bool wrap, bool rightToLeft,
                                 const std::function<float(std::string_view)>& measure) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    breakParagraph(paragraph, maxWidth, wrap, rightToLeft, measure, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace rl
