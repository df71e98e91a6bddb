#include "platform/render/Texture.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <limits>
#include <optional>

// Kept static so the interface module can compile its own copy of stb_image without clashes.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace rl {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {
  if (width_ <= 0 || height_ <= 0 ||
      pixels_.size() != static_cast<std::size_t>(width_) * height_ * 4) {
    log::warn("render: texture '{}' has {} bytes for {}x{}; using white 1x1", name_,
              pixels_.size(), width_, height_);
    width_ = height_ = 1;
    pixels_.assign(4, 255);
    fallback_ = true;
  }
}

std::shared_ptr<Texture> Texture::white() {
  static const auto white = std::make_shared<Texture>(1, 1, std::vector<uint8_t>(4, 255), "white");
  return white;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  std::string error;
  std::optional<std::string> bytes = readDataFile(path, error);
  stbi_uc* data = nullptr;
  if (bytes && bytes->size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                 static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!data) error = stbi_failure_reason() ? stbi_failure_reason() : "unknown error";
  }
  if (!data) {
    log::error("render: cannot load texture '{}' ({}); using plain white", path, error);
    auto fallback = std::make_shared<Texture>(1, 1, std::vector<uint8_t>(4, 255), path);
    fallback->fallback_ = true;
    return fallback;
  }
  std::vector<uint8_t> pixels(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(w, h, std::move(pixels), path);
}

}  // namespace rl
