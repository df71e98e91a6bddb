/*
 * Converts both ways between UTF-8 and code points. decode and isValid both walk the text through
 * decodeOne, so they agree on what is malformed: one puts in a replacement, the other stops.
 * encode builds its result through append, which replaces values that cannot be encoded.
 */
#include "platform/text/Utf8.h"

namespace rl::utf8 {

namespace {

// Decodes one sequence at `i`, advancing it; false for a malformed one (i moves past
// the bytes that belong to it so a bad lead byte costs exactly one replacement).
bool decodeOne(std::string_view s, std::size_t& i, char32_t& out) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  int extra;
  char32_t cp;
  // The smallest value that needs this length; anything below it is an overlong form.
  char32_t minimum;
  if (lead < 0x80) {
    out = lead;
    ++i;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    // Reached by stray continuation bytes (0x80-0xBF), by 0xC0 and 0xC1, which could only begin
    // overlong forms, and by leads above 0xF4, which would pass U+10FFFF.
    ++i;
    return false;
  }
  std::size_t k = i + 1;
  for (int n = 0; n < extra; ++n, ++k) {
    if (k >= s.size() || (byte(k) & 0xC0) != 0x80) {
      i = k;  // the continuation bytes seen so far belong to this bad sequence
      return false;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  i = k;
  // Checked after i has moved, so E0 80 80 (value 0, below 0x800) is skipped whole and costs one
  // replacement.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  out = cp;
  return true;
}

}  // namespace

std::u32string decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp;
    // decodeOne moves i forward even on failure, so the loop ends; cp is read only on success.
    out.push_back(decodeOne(text, i, cp) ? cp : kReplacement);
  }
  return out;
}

void append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string encode(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) append(out, cp);
  return out;
}

bool isValid(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp;
    if (!decodeOne(text, i, cp)) return false;
  }
  return true;
}

}  // namespace rl::utf8
