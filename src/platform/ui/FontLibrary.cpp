#include "platform/ui/FontLibrary.h"

#include "platform/core/ContentHash.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/ui/FontAtlasCache.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace rl {

namespace {

// Latin with its extensions, Cyrillic, punctuation, currency signs and arrows.
const ImWchar kLatinRanges[] = {0x0020, 0x024F, 0x0400, 0x052F, 0x2000, 0x206F,
                                0x20A0, 0x20CF, 0x2190, 0x21FF, 0};
// Arabic letters plus both presentation-form blocks, which is what shaped text is made of.
const ImWchar kArabicRanges[] = {0x0020, 0x007E, 0x0600, 0x06FF, 0xFB50, 0xFDFF, 0xFE70, 0xFEFF, 0};
// Latin the Arabic face lacks (mixed strings) comes from DejaVu.
const ImWchar kArabicLatinMerge[] = {0x0020, 0x024F, 0};

// The whole file, or empty when it can't be read or FreeType can't open it as a face.
std::vector<unsigned char> readFontFile(const std::string& path, std::string& problem) {
  std::optional<std::string> bytes = readDataFile(path, problem);
  if (!bytes) return {};
  std::vector<unsigned char> data(bytes->begin(), bytes->end());
  if (data.empty()) {
    problem = "is empty";
    return {};
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    problem = "could not be checked (FreeType failed to start)";
    return {};
  }
  FT_Face face = nullptr;
  FT_Error error = FT_New_Memory_Face(library, data.data(), static_cast<FT_Long>(data.size()), 0, &face);
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (error != 0) {
    problem = "is not a font FreeType can read";
    return {};
  }
  return data;
}

// Hands a copy of the file to the atlas, which frees it with its own allocator.
ImFont* addFromData(ImFontAtlas& atlas, const std::vector<unsigned char>& data, const ImWchar* ranges,
                    bool merge) {
  void* copy = IM_ALLOC(data.size());
  std::memcpy(copy, data.data(), data.size());
  ImFontConfig config;
  config.FontDataOwnedByAtlas = true;
  config.MergeMode = merge;
  config.OversampleH = config.OversampleV = 1;
  return atlas.AddFontFromMemoryTTF(copy, static_cast<int>(data.size()), FontLibrary::kRasterPixels,
                                    &config, ranges);
}

// Everything the atlas is made from: the font files and how each is rasterised.
uint64_t atlasKey(const std::array<std::vector<unsigned char>, kFontFaceCount>& files) {
  // Raise when the atlas is built differently from the same files.
  constexpr uint32_t kBuildVersion = 1;
  ContentHash h;
  h.value(kBuildVersion);
  h.value(static_cast<uint32_t>(IMGUI_VERSION_NUM));
  h.value(FontLibrary::kRasterPixels);
  for (const auto* ranges : {kLatinRanges, kArabicRanges, kArabicLatinMerge}) {
    int n = 0;
    while (ranges[n]) ++n;
    h.value(n);
    h.bytes(ranges, sizeof(ImWchar) * static_cast<std::size_t>(n));
  }
  for (const auto& file : files) {
    h.value(static_cast<uint64_t>(file.size()));
    h.bytes(file.data(), file.size());
  }
  return h.done();
}

}  // namespace

FontLibrary::FontLibrary() {
  const std::filesystem::path fonts = dataDirectory() / "fonts";
  paths_[index(FontFace::Latin)] = (fonts / "DejaVuSans.ttf").string();
  paths_[index(FontFace::LatinBold)] = (fonts / "DejaVuSans-Bold.ttf").string();
  paths_[index(FontFace::Arabic)] = (fonts / "NotoSansArabic-Regular.ttf").string();
}

void FontLibrary::setPath(FontFace face, std::string path) { paths_[index(face)] = std::move(path); }

ImFont* FontLibrary::addFace(ImFontAtlas& atlas, FontFace face, const std::vector<unsigned char>& data,
                             const std::vector<unsigned char>& latin) {
  if (data.empty()) return nullptr;
  bool arabic = face == FontFace::Arabic;
  ImFont* font = addFromData(atlas, data, arabic ? kArabicRanges : kLatinRanges, false);
  if (font && arabic && !latin.empty()) addFromData(atlas, latin, kArabicLatinMerge, true);
  return font;
}

void FontLibrary::rasterise(ImFontAtlas& atlas, const std::array<std::vector<unsigned char>, kFontFaceCount>& files) {
  atlas.Clear();
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  // The built-in font comes first so it is ImGui's default (the developer overlay uses it).
  ImFont* builtIn = atlas.AddFontDefault();
  for (int i = 0; i < kFontFaceCount; ++i) {
    ImFont* font = addFace(atlas, static_cast<FontFace>(i), files[i], files[index(FontFace::Latin)]);
    fallback_[i] = font == nullptr;
    fonts_[i] = font ? font : builtIn;
  }
  if (!atlas.Build()) {
    log::error("Building the font atlas failed; every face uses the built-in font");
    atlas.Clear();
    builtIn = atlas.AddFontDefault();
    atlas.Build();
    fonts_.fill(builtIn);
    fallback_.fill(true);
  }
}

void FontLibrary::build(ImFontAtlas& atlas) {
  std::array<std::vector<unsigned char>, kFontFaceCount> files;
  for (int i = 0; i < kFontFaceCount; ++i) {
    std::string problem;
    files[i] = readFontFile(paths_[i], problem);
    if (files[i].empty()) log::error("Font file '{}' {}; using the built-in font instead", paths_[i], problem);
  }
  const uint64_t key = atlasKey(files);
  const FontAtlasCache cache(cacheFolder_);
  FontAtlasCache::FaceFonts faces{};
  if (!cacheFolder_.empty()) {
    std::string damage;
    if (cache.load(key, atlas, faces, damage)) {
      for (int i = 0; i < kFontFaceCount; ++i) {
        fonts_[i] = atlas.Fonts[faces[i]];
        fallback_[i] = faces[i] == 0;
      }
      ++version_;
      return;
    }
    if (!damage.empty())
      log::warn("font atlas cache: {} is damaged ({}); building the atlas again", cache.fileFor(key).string(), damage);
  }
  rasterise(atlas, files);
  ++version_;
  if (cacheFolder_.empty() || !atlas.TexReady) return;
  for (int i = 0; i < kFontFaceCount; ++i) {
    ImFont** found = std::find(atlas.Fonts.begin(), atlas.Fonts.end(), fonts_[i]);
    faces[i] = found == atlas.Fonts.end() ? 0 : static_cast<int>(found - atlas.Fonts.begin());
  }
  cache.store(key, atlas, faces);
}

}  // namespace rl
