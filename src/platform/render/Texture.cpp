/*
 * Turns encoded pictures into RGBA8 pixels held in memory, with stb_image doing the decoding.
 * There are two ways in: load takes a path and hands back a drawable texture even when reading or
 * decoding fails, while decodeChecked takes bytes already in memory and returns null with a reason
 * when they break the given rules. Both ask stb for four channels whatever the picture holds, so
 * their buffers have the size the constructor checks for.
 */
#include "platform/render/Texture.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <limits>
#include <optional>

// Kept static so the interface module can compile its own copy of stb_image without clashes.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <climits>

namespace rl {

// Takes over the buffer and checks that it holds exactly width * height * 4 bytes: 2x3 needs 24.
// On a mismatch the texture becomes one white pixel, keeps its name and answers true to
// isFallback.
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

// Hands the same object to every caller, so changing repeat or smooth on it changes it for all of
// them.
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
    // A fresh texture rather than white(), because setting fallback_ on the shared one would mark
    // it for every holder.
    auto fallback = std::make_shared<Texture>(1, 1, std::vector<uint8_t>(4, 255), path);
    fallback->fallback_ = true;
    return fallback;
  }
  std::vector<uint8_t> pixels(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(w, h, std::move(pixels), path);
}

std::shared_ptr<Texture> Texture::decodeChecked(const std::string& bytes, const PictureRules& rules,
                                                std::string& why, std::string name) {
  // At least four bytes, so the signature test below can read data[0] to data[2].
  if (bytes.size() < 4 || bytes.size() > static_cast<size_t>(INT_MAX)) {
    why = "not a picture (" + std::to_string(bytes.size()) + " bytes)";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  const bool isJpeg = data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
  if (rules.jpegOnly && !isJpeg) {
    why = "not a JPEG picture";
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so a picture with huge dimensions is turned away before memory for its
  // pixels is allocated.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    why = std::string("unreadable picture header: ") +
          (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > rules.maxWidth || h > rules.maxHeight) {
    why = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is outside " +
          std::to_string(rules.maxWidth) + " x " + std::to_string(rules.maxHeight);
    return nullptr;
  }
  // Zero switches a check off: with exactWidth 512 and exactHeight 0, 512x300 passes and 256x300
  // is refused.
  if ((rules.exactWidth && w != rules.exactWidth) || (rules.exactHeight && h != rules.exactHeight)) {
    why = "picture of " + std::to_string(w) + " x " + std::to_string(h) + ", expected " +
          std::to_string(rules.exactWidth) + " x " + std::to_string(rules.exactHeight);
    return nullptr;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    why = std::string("picture does not decode: ") +
          (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return nullptr;
  }
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return std::make_shared<Texture>(w, h, std::move(rgba), std::move(name));
}

}  // namespace rl
