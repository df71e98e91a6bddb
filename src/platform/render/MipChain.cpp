/*
 * Builds the smaller levels of a picture one from another: buildMipChain checks the size, then
 * feeds each result of halve back in until both sides are 1.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

namespace rl {

namespace {

MipLevel halve(int width, int height, const uint8_t* src) {
  MipLevel next;
  next.width = std::max(1, width / 2);
  next.height = std::max(1, height / 2);
  next.rgba.resize(static_cast<size_t>(next.width) * next.height * 4);
  // Where a side is 1 already, both samples of the pair are the same row or column.
  const int stepX = width > 1 ? 1 : 0;
  const int stepY = height > 1 ? 1 : 0;
  uint8_t* out = next.rgba.data();
  for (int y = 0; y < next.height; ++y) {
    // Each output row uses two source rows, so a height of 5 reads rows 0 to 3.
    const uint8_t* row0 = src + static_cast<size_t>(y * (stepY + 1)) * width * 4;
    const uint8_t* row1 = row0 + static_cast<size_t>(stepY) * width * 4;
    for (int x = 0; x < next.width; ++x) {
      const size_t a = static_cast<size_t>(x * (stepX + 1)) * 4;
      const size_t b = a + static_cast<size_t>(stepX) * 4;
      // Adding 2 rounds to nearest: samples 1, 2, 2, 2 give 9 / 4 = 2, not 1.
      for (int c = 0; c < 4; ++c)
        *out++ = static_cast<uint8_t>((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
    }
  }
  return next;
}

}  // namespace

std::vector<MipLevel> buildMipChain(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<MipLevel> levels;
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return levels;
  int w = width, h = height;
  const uint8_t* src = rgba.data();
  while (w > 1 || h > 1) {
    levels.push_back(halve(w, h, src));
    w = levels.back().width;
    h = levels.back().height;
    // Read from the level just stored: 5 x 3 gives 2 x 1, then 1 x 1.
    src = levels.back().rgba.data();
  }
  return levels;
}

}  // namespace rl
