/*
 * Takes each line through FriBidi in stages: character types, embedding levels, joining, shaping,
 * then reordering. The UTF-8 overload wraps the code point one, which splits at newlines and hands
 * each piece to shapeLine. If FriBidi fails on a line, that line comes back in its logical order
 * and the others are still processed.
 */
#include "platform/text/BidiText.h"

#include "platform/text/Utf8.h"

#include <fribidi.h>

#include <vector>

namespace rl {

namespace {

std::u32string shapeLine(std::u32string_view line) {
  const auto len = static_cast<FriBidiStrIndex>(line.size());
  if (len == 0) return {};
  // Shaping and reordering rewrite this copy in place, which leaves `line` intact for the fallback
  // returns.
  std::vector<FriBidiChar> str(line.begin(), line.end());
  std::vector<FriBidiCharType> types(line.size());
  std::vector<FriBidiBracketType> brackets(line.size());
  std::vector<FriBidiLevel> levels(line.size());
  std::vector<FriBidiArabicProp> joining(line.size());

  fribidi_get_bidi_types(str.data(), len, types.data());
  fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
  // Passed by pointer because FriBidi writes back the direction it resolved, which the reordering
  // below then uses.
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction,
                                          levels.data()) == 0)
    return std::u32string(line);  // allocation failure inside FriBidi: show it unshaped

  // Joining and shaping work on the logical order, before the line is reordered.
  fribidi_get_joining_types(str.data(), len, joining.data());
  fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
  fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), len, joining.data(),
                str.data());
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, direction, levels.data(),
                           str.data(), nullptr) == 0)
    return std::u32string(line);

  // A ligature leaves a filler where its second letter was; the font has nothing to draw there.
  std::u32string out;
  out.reserve(line.size());
  for (FriBidiChar c : str)
    if (c != FRIBIDI_CHAR_FILL) out.push_back(static_cast<char32_t>(c));
  return out;
}

}  // namespace

std::u32string shapeForDisplay(std::u32string_view logical) {
  std::u32string out;
  out.reserve(logical.size());
  std::size_t start = 0;
  while (true) {
    // A trailing newline leaves start equal to the size, where substr still gives an empty piece:
    // "A\n" yields "A", the newline and an empty line, so line breaks survive unchanged.
    std::size_t end = logical.find(U'\n', start);
    out += shapeLine(logical.substr(start, end == std::u32string_view::npos ? end : end - start));
    if (end == std::u32string_view::npos) break;
    out.push_back(U'\n');
    start = end + 1;
  }
  return out;
}

std::string shapeForDisplay(std::string_view logicalUtf8) {
  return utf8::encode(shapeForDisplay(utf8::decode(logicalUtf8)));
}

bool hasRightToLeft(std::string_view utf8Text) {
  for (char32_t c : utf8::decode(utf8Text))
    if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(c))) return true;
  return false;
}

}  // namespace rl
