/*
 * Tests UTF-8 encoding, decoding, validation and repair against fixed byte strings. Decoding never
 * fails outright: malformed input turns into replacement characters, and the table fixes how many
 * each kind gives.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

TEST(Utf8Test, RoundTripsEveryEncodedLength) {
  // These take 1, 2, 2, 3 and 4 bytes.
  const std::u32string cps = {U'A', 0x00E9, 0x0644, 0xFEFB, 0x1F600};
  std::string bytes = utf8::encode(cps);
  EXPECT_EQ(bytes, "A\xC3\xA9\xD9\x84\xEF\xBB\xBB\xF0\x9F\x98\x80");
  EXPECT_EQ(utf8::decode(bytes), cps);
  EXPECT_TRUE(utf8::isValid(bytes));
}

TEST(Utf8Test, MalformedSequencesBecomeOneReplacementEach) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // C0 cannot start a sequence, so each of its two bytes counts alone, while E0 80 AF is taken as
  // one malformed unit.
  const char32_t R = utf8::kReplacement;
  const Case cases[] = {
      {"stray continuation", "a\x80z", {U'a', R, U'z'}},
      {"invalid lead", "\xFF\xFE", {R, R}},
      {"truncated at end", "ok\xE2\x82", {U'o', U'k', R}},
      {"truncated mid-text", "\xE2\x82z", {R, U'z'}},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"overlong three-byte", "\xE0\x80\xAF", {R}},
      {"surrogate", "\xED\xA0\x80", {R}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::decode(c.bytes), c.expected) << c.name;
    // Input is valid exactly when decoding needs no replacement.
    EXPECT_EQ(utf8::isValid(c.bytes), c.expected.find(R) == std::u32string::npos) << c.name;
    EXPECT_TRUE(utf8::isValid(utf8::sanitize(c.bytes))) << c.name;
  }
}

TEST(Utf8Test, EncodingNonCodePointsGivesReplacement) {
  // A surrogate and a value past U+10FFFF each become EF BF BD.
  EXPECT_EQ(utf8::encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace rl
