#pragma once
// The interface's fonts, rasterised once into the drawing backend's atlas by FreeType.
// Each face is built at one pixel size (kRasterPixels) and scaled when drawn, which keeps
// the atlas to a single texture; text far above that size gets soft.
// The faces ship in the data folder's fonts/ (DejaVu Sans for Latin and Cyrillic, Noto
// Sans Arabic). A face whose file is missing or unreadable is logged and drawn with the
// built-in font.
#include "platform/ui/FontFace.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace rl {

class FontLibrary {
 public:
  static constexpr float kRasterPixels = 40.0f;

  FontLibrary();

  void setPath(FontFace face, std::string path);
  const std::string& path(FontFace face) const { return paths_[index(face)]; }

  // Where built atlases are kept between runs (empty: nowhere, every build rasterises).
  void setCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  const std::filesystem::path& cacheFolder() const { return cacheFolder_; }

  // Clears and rebuilds the atlas with every face: read from the cache folder when it
  // holds an atlas of the same font files and settings, else rasterised (and kept there).
  void build(ImFontAtlas& atlas);
  bool built() const { return version_ > 0; }
  // Never null once built.
  ImFont* font(FontFace face) const { return fonts_[index(face)]; }
  // True when the face fell back to the built-in font.
  bool isFallback(FontFace face) const { return fallback_[index(face)]; }
  // Goes up with each build, so whoever uploads the atlas texture knows to redo it.
  int version() const { return version_; }

 private:
  static int index(FontFace face) { return static_cast<int>(face); }
  ImFont* addFace(ImFontAtlas& atlas, FontFace face, const std::vector<unsigned char>& data,
                  const std::vector<unsigned char>& latin);
  void rasterise(ImFontAtlas& atlas, const std::array<std::vector<unsigned char>, kFontFaceCount>& files);

  std::array<std::string, kFontFaceCount> paths_;
  std::array<ImFont*, kFontFaceCount> fonts_{};
  std::array<bool, kFontFaceCount> fallback_{};
  int version_ = 0;
  std::filesystem::path cacheFolder_;
};

}  // namespace rl
