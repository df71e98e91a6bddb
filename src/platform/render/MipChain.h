#pragma once
// The smaller levels of a picture, made on the CPU by averaging each 2 x 2 block. A GL
// driver that renders in software compiles a shader for glGenerateMipmap the first time
// it is asked, which costs more at start-up than averaging the few pictures the menu has.
#include <cstdint>
#include <vector>

namespace rl {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, four bytes a pixel
};

// Levels 1 .. the 1 x 1 one of an RGBA8 picture of width x height, each half the size of
// the one before (rounded down, never below 1), as GL sizes them. A side of odd length
// averages the pairs it has and leaves its last row or column out of the next level,
// except where a side is already 1, which is kept. Empty for a 1 x 1 picture or for
// pixels that do not match the size.
std::vector<MipLevel> buildMipChain(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace rl
