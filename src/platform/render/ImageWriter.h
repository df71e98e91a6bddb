#pragma once
// PNG files from RGBA8 pixels (screenshots).
#include <cstdint>
#include <string>
#include <vector>

namespace rl {

// Rows from the top. False, logged, when the file can't be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace rl
