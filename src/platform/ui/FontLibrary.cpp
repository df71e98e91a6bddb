#include "platform/ui/FontLibrary.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <ft2build.h>
#include FT_FREETYPE_H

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

}  // namespace

FontLibrary::FontLibrary() {
  const std::filesystem::path fonts = dataDirectory() / "fonts";
  paths_[index(FontFace::Latin)] = (fonts / "DejaVuSans.ttf").string();
  paths_[index(FontFace::LatinBold)] = (fonts / "DejaVuSans-Bold.ttf").string();
  paths_[index(FontFace::Arabic)] = (fonts / "NotoSansArabic-Regular.ttf").string();
}

void FontLibrary::setPath(FontFace face, std::string path) { paths_[index(face)] = std::move(path); }

ImFont* FontLibrary::addFace(ImFontAtlas& atlas, FontFace face) {
  const std::string& file = path(face);
  std::string problem;
  std::vector<unsigned char> data = readFontFile(file, problem);
  if (data.empty()) {
    log::error("Font file '{}' {}; using the built-in font instead", file, problem);
    return nullptr;
  }
  bool arabic = face == FontFace::Arabic;
  ImFont* font = addFromData(atlas, data, arabic ? kArabicRanges : kLatinRanges, false);
  if (font && arabic) {
    std::string latinProblem;
    std::vector<unsigned char> latin = readFontFile(path(FontFace::Latin), latinProblem);
    if (!latin.empty()) addFromData(atlas, latin, kArabicLatinMerge, true);
  }
  return font;
}

void FontLibrary::build(ImFontAtlas& atlas) {
  atlas.Clear();
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  // The built-in font comes first so it is ImGui's default (the developer overlay uses it).
  ImFont* builtIn = atlas.AddFontDefault();
  for (int i = 0; i < kFontFaceCount; ++i) {
    ImFont* font = addFace(atlas, static_cast<FontFace>(i));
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
  ++version_;
}

}  // namespace rl
