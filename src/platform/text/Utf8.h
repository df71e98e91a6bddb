#pragma once
// UTF-8 <-> code points. Text comes from data files and downloads, so decoding never
// trusts its input: every malformed sequence becomes one U+FFFD.
#include <string>
#include <string_view>
#include <vector>

namespace rl::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Code points of the text; invalid, overlong, surrogate or truncated sequences give U+FFFD.
std::u32string decode(std::string_view text);
// UTF-8 of the code points; values that are no code point (surrogates, > U+10FFFF) give U+FFFD.
std::string encode(std::u32string_view codePoints);
void append(std::string& out, char32_t codePoint);
// True when the text is well-formed UTF-8.
bool isValid(std::string_view text);
// The text with every malformed sequence replaced.
inline std::string sanitize(std::string_view text) { return encode(decode(text)); }

}  // namespace rl::utf8
