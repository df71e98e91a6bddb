#include "platform/text/BidiText.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rl {
namespace {

std::u32string shaped(std::string_view logical) { return utf8::decode(shapeForDisplay(logical)); }

TEST(BidiTextTest, ArabicWordsGetPresentationFormsInVisualOrder) {
  struct Case {
    const char* word;
    std::u32string visual;  // left to right as drawn
  };
  const Case cases[] = {
      // seen initial, lam-alef final ligature, meem isolated — reversed for display
      {"سلام", {0xFEE1, 0xFEFC, 0xFEB3}},
      // meem initial, reh final, hah initial, beh medial, alef final — reversed
      {"مرحبا", {0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3}},
      // lam-alef on its own: the isolated ligature
      {"لا", {0xFEFB}},
      // beh alone: isolated
      {"ب", {0xFE8F}},
  };
  for (const Case& c : cases) EXPECT_EQ(shaped(c.word), c.visual) << c.word;
}

TEST(BidiTextTest, LatinAndDigitsInsideArabicKeepTheirOrder) {
  // "level 12" in Arabic, then a Latin word: the number and the word stay readable.
  std::u32string out = shaped("المستوى 12 Sniper");
  std::u32string digits = U"12";
  std::u32string word = U"Sniper";
  ASSERT_NE(out.find(word), std::u32string::npos);
  ASSERT_NE(out.find(digits), std::u32string::npos);
  // Right-to-left base: the Arabic word comes last (rightmost), the Latin word first.
  EXPECT_LT(out.find(word), out.find(digits));
  EXPECT_EQ(out.back(), char32_t{0xFE8D});  // alef of "ال" isolated, the rightmost glyph
  for (char32_t c : out) EXPECT_FALSE(c >= 0x0600 && c <= 0x06FF) << std::hex << static_cast<unsigned>(c);
}

TEST(BidiTextTest, PlainLatinIsUnchangedAndLinesStaySeparate) {
  EXPECT_EQ(shapeForDisplay("Mission 3 complete"), "Mission 3 complete");
  std::u32string two = shaped("لا\nب");
  EXPECT_EQ(two, (std::u32string{0xFEFB, U'\n', 0xFE8F}));
  EXPECT_EQ(shapeForDisplay(""), "");
}

TEST(BidiTextTest, InvalidUtf8IsReplacedNotFatal) {
  std::string out = shapeForDisplay("\xFF\xD9\x84\xD8\xA7\xE2\x82");
  EXPECT_TRUE(utf8::isValid(out));
  std::u32string cps = utf8::decode(out);
  EXPECT_NE(cps.find(0xFEFB), std::u32string::npos);
  EXPECT_EQ(std::count(cps.begin(), cps.end(), utf8::kReplacement), 2);
}

TEST(BidiTextTest, DetectsRightToLeftText) {
  EXPECT_TRUE(hasRightToLeft("Score: مرحبا"));
  EXPECT_FALSE(hasRightToLeft("Score: 42"));
}

}  // namespace
}  // namespace rl
