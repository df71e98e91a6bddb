#pragma once
// A PNG (a saved frame, mostly) read back as 8-bit RGB, rows from the top, for the tests
// that look at pixels. A file that cannot be read gives an empty picture. Header-only: for
// the test programs that link the renderer (it holds the image decoder).
#include "platform/core/Math.h"

#include <stb_image.h>

#include <cstddef>
#include <filesystem>
#include <vector>

namespace rl::test {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // three bytes a pixel

  bool empty() const { return rgb.empty(); }
  const unsigned char* pixel(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  // The colour at a pixel, each channel 0..1.
  Vec3 at(int x, int y) const {
    const unsigned char* p = pixel(x, y);
    return Vec3(p[0], p[1], p[2]) / 255.0f;
  }
};

inline RgbPicture loadRgbPicture(const std::filesystem::path& png) {
  RgbPicture picture;
  int channels = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &picture.width, &picture.height, &channels, 3);
  if (!data) return RgbPicture{};
  picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
  stbi_image_free(data);
  return picture;
}

}  // namespace rl::test
