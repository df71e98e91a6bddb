/*
 * Encodes RGBA8 pixels with stb_image_write, either to a PNG on disk or to a JPEG in memory. Both
 * refuse an empty size or a buffer that is too short.
 */
#include "platform/render/ImageWriter.h"

#include "platform/core/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rl {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The cast makes the product a size_t, so large sizes don't overflow int; a 2x2 image needs 16
  // bytes.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    log::error("render: no image to write to '{}'", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    log::error("render: cannot write the image '{}' (is the folder there and writable?)", path);
    return false;
  }
  log::info("render: wrote {}x{} image to {}", width, height, path);
  return true;
}

std::string encodeJpeg(int width, int height, const std::vector<uint8_t>& rgba, int quality) {
  std::string bytes;
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return bytes;
  // stb delivers the file in pieces through a plain function pointer, so the lambda captures
  // nothing and gets the string as its context.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  // A failed encode may have appended some bytes already, so they are dropped.
  if (!stbi_write_jpg_to_func(append, &bytes, width, height, 4, rgba.data(), quality)) bytes.clear();
  return bytes;
}

}  // namespace rl
