#pragma once
// An RGBA8 image on the CPU, uploaded lazily by the backend like a mesh.
#include "platform/render/GpuHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rl {

// What a picture from outside (a download) must be before it is decoded.
struct PictureRules {
  bool jpegOnly = true;
  int maxWidth = 2048;
  int maxHeight = 2048;
  int exactWidth = 0;   // 0: any width up to the bound
  int exactHeight = 0;  // 0: any height up to the bound
};

class Texture {
 public:
  // Pixels row by row from the top, four bytes each.
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});

  // Reads a PNG/JPEG/TGA/BMP file. A missing or unreadable file is logged and gives the
  // white 1x1 texture, so whatever used it still draws.
  static std::shared_ptr<Texture> load(const std::string& path);
  static std::shared_ptr<Texture> white();
  // A picture from outside: its format and size are read from the header first, and
  // only a picture of the expected format within the bounds is decoded. Null with the
  // reason in `why` otherwise.
  static std::shared_ptr<Texture> decodeChecked(const std::string& bytes, const PictureRules& rules,
                                                std::string& why, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  const std::string& name() const { return name_; }
  // True when this is the stand-in for a file that failed to load.
  bool isFallback() const { return fallback_; }

  bool repeat = true;   // wrap (tiling ground) or clamp
  bool smooth = true;   // linear + mipmaps, or nearest

  // What an interface Sprite's `texture` holds to show this picture: the GL backend
  // uploads it when it draws the interface. The texture must live until that frame is
  // drawn (the component showing it keeps it).
  void* interfaceId() const { return const_cast<Texture*>(this); }

  uint64_t version() const { return version_; }
  std::unique_ptr<GpuHandle>& gpu() const { return gpu_; }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  std::string name_;
  bool fallback_ = false;
  uint64_t version_ = 1;
  mutable std::unique_ptr<GpuHandle> gpu_;
};

}  // namespace rl
