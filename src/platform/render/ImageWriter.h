#pragma once
// PNG files from RGBA8 pixels (screenshots), and JPEG bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace rl {

// Rows from the top. False, logged, when the file can't be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// A JPEG file's bytes (quality 1..100); empty when there is no image.
std::string encodeJpeg(int width, int height, const std::vector<uint8_t>& rgba, int quality = 90);

}  // namespace rl
