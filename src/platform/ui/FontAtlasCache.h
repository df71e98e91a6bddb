#pragma once
// A built font atlas kept on disk: the glyphs of every font and the atlas's pixels, so a
// start with the same font files and settings reads them instead of rasterising every
// face again. A file is named by the key of its input (the font files and how they are
// built), so changed fonts simply miss; a file cut short, altered, written by another
// build, or holding glyphs or sizes out of range is found out when read and reported.
#include "platform/ui/FontFace.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

struct ImFontAtlas;

namespace rl {

class FontAtlasCache {
 public:
  // Which of the atlas's fonts each face is.
  using FaceFonts = std::array<int, kFontFaceCount>;

  explicit FontAtlasCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::filesystem::path fileFor(uint64_t key) const;
  // Clears `atlas` and fills it with what is kept for `key`: its fonts, their glyphs and
  // the pixels, ready for the backend to upload. False when there is none; false with
  // `damage` saying why when the file is there but unusable (the atlas is left cleared).
  bool load(uint64_t key, ImFontAtlas& atlas, FaceFonts& faces, std::string& damage) const;
  // Keeps a built atlas for `key` (at most kKeptFiles in the folder). False, with the
  // reason logged, when it could not be written.
  bool store(uint64_t key, const ImFontAtlas& atlas, const FaceFonts& faces) const;

  static constexpr int kKeptFiles = 4;

 private:
  std::filesystem::path folder_;
};

}  // namespace rl
