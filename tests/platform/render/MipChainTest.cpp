/*
 * Checks the sizes and pixel values that buildMipChain computes from RGBA bytes. A shared helper
 * makes a picture whose bytes follow from position and channel, so the expected averages can be
 * worked out by hand. The cases cover level sizes, rounding and input that does not fit its stated
 * size.
 */
#include "platform/render/MipChain.h"

#include <gtest/gtest.h>

#include <utility>

namespace rl::test {
namespace {

std::vector<uint8_t> picture(int width, int height) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<uint8_t>(x * 40 + y * 10 + c));
  return rgba;
}

TEST(MipChainTest, EachLevelHalvesDownToOnePixelAsGlSizesThem) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> levels;
  };
  const Case cases[] = {
      {1, 1, {}},
      {2, 2, {{1, 1}}},
      {4, 2, {{2, 1}, {1, 1}}},
      {5, 3, {{2, 1}, {1, 1}}},
      {1, 4, {{1, 2}, {1, 1}}},
      {256, 64, {{128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    const auto chain = buildMipChain(c.width, c.height, picture(c.width, c.height));
    // Stops here on a mismatch, since the loop below indexes c.levels by the chain's length.
    ASSERT_EQ(chain.size(), c.levels.size()) << c.width << "x" << c.height;
    for (size_t i = 0; i < chain.size(); ++i) {
      // The chain leaves out the full-size picture, so index 0 is level 1.
      EXPECT_EQ(chain[i].width, c.levels[i].first) << c.width << "x" << c.height << " level " << i + 1;
      EXPECT_EQ(chain[i].height, c.levels[i].second) << c.width << "x" << c.height << " level " << i + 1;
      EXPECT_EQ(chain[i].rgba.size(), static_cast<size_t>(chain[i].width) * chain[i].height * 4);
    }
  }
}

TEST(MipChainTest, APixelIsTheRoundedMeanOfItsBlock) {
  // 4 x 2: blocks {x 0-1} and {x 2-3}; channel c of pixel (x, y) is 40x + 10y + c.
  const auto chain = buildMipChain(4, 2, picture(4, 2));
  ASSERT_FALSE(chain.empty());
  // (0 + 40 + 10 + 50) / 4 = 25 and (80 + 120 + 90 + 130) / 4 = 105, plus the channel.
  const std::vector<uint8_t> level1{25, 26, 27, 28, 105, 106, 107, 108};
  EXPECT_EQ(chain[0].rgba, level1);
  // The 2 x 1 level repeats its one row: (25 + 105 + 25 + 105) / 4 = 65.
  EXPECT_EQ(chain[1].rgba, (std::vector<uint8_t>{65, 66, 67, 68}));

  // A column of one pixel averages down the column only; rounding is to the nearest.
  const std::vector<uint8_t> column{0, 0, 0, 255, 1, 2, 3, 255};
  const auto down = buildMipChain(1, 2, column);
  ASSERT_EQ(down.size(), 1u);
  // Per channel: (0 + 1) / 2 = 0.5 gives 1, (0 + 2) / 2 = 1, and (0 + 3) / 2 = 1.5 gives 2.
  EXPECT_EQ(down[0].rgba, (std::vector<uint8_t>{1, 1, 2, 255}));
}

TEST(MipChainTest, PixelsThatDoNotFitTheSizeGiveNoLevels) {
  // A 2 x 2 picture needs 16 bytes, so 15 is one short. Zero width matches its 0 bytes and is
  // still refused, as is a negative width.
  for (auto [w, h, bytes] : {std::tuple{2, 2, 15}, {2, 2, 0}, {0, 4, 0}, {-2, 2, 16}})
    EXPECT_TRUE(buildMipChain(w, h, std::vector<uint8_t>(static_cast<size_t>(bytes), 7)).empty()) << w << "x" << h;
}

}  // namespace
}  // namespace rl::test
