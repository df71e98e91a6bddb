/*
 * Saves a built ImGui font atlas to a file named after its key and restores it from there. store
 * writes the texture settings, the fonts with their glyphs, the face table and the pixels in one
 * fixed sequence; load reads that same sequence, checking values as it goes, so a change to one
 * method needs its match in the other. A refusal during parsing empties the atlas and gives a
 * reason, and TexReady is set once everything has passed.
 */
#include "platform/ui/FontAtlasCache.h"

#include "platform/core/CacheFile.h"

#include <imgui.h>

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace rl {

namespace fs = std::filesystem;

namespace {

// Raise the version when the layout of the file changes.
constexpr CacheFileKind kAtlasFile{{'R', 'L', 'F', 'O', 'N', 'T', 'A', 'T'}, 1, "font atlas", "fonts", 64ull << 20};
constexpr int kLargestSide = 16384;
constexpr int kMostFonts = 16;
constexpr uint32_t kMostGlyphs = 0xFFFE;  // ImGui indexes glyphs with 16 bits
// Stored in the file as well, so an atlas written with a different number of line entries is
// refused instead of being read out of step.
constexpr uint32_t kUvLines = IM_DRAWLIST_TEX_LINES_WIDTH_MAX + 1;

bool finite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The slack admits coordinates that rounding has pushed just past an edge. A NaN fails these
// comparisons, so callers need no separate finite check.
bool inTexture(float u, float v) {
  constexpr float kSlack = 1e-4f;
  return u >= -kSlack && u <= 1.0f + kSlack && v >= -kSlack && v <= 1.0f + kSlack;
}

}  // namespace

// Sixteen hex digits padded with zeros: key 0xAB gives 00000000000000ab.fontatlas.
fs::path FontAtlasCache::fileFor(uint64_t key) const { return folder_ / fmt::format("{:016x}.fontatlas", key); }

// Use `faces` only after true: a refusal in the face table or the pixels can come when some of its
// entries have already been overwritten. When readCacheFile returns nothing, the atlas is left as
// it was.
bool FontAtlasCache::load(uint64_t key, ImFontAtlas& atlas, FaceFonts& faces, std::string& damage) const {
  const fs::path path = fileFor(key);
  std::optional<std::vector<unsigned char>> bytes = readCacheFile(path, kAtlasFile, key, damage);
  if (!bytes) return false;
  ByteReader r{bytes->data(), bytes->size()};
  atlas.Clear();
  // Clearing also frees the fonts added so far, so a refusal halfway leaves no partly filled atlas
  // behind.
  auto refuse = [&](std::string why) {
    atlas.Clear();
    damage = std::move(why);
    return false;
  };

  int32_t width = 0, height = 0, fontCount = 0;
  uint32_t uvLines = 0;
  ImVec2 uvScale, whitePixel;
  if (!r.get(width) || !r.get(height) || !r.get(uvScale) || !r.get(whitePixel) || !r.get(uvLines) ||
      uvLines != kUvLines)
    return refuse("its texture settings are cut short");
  // The scale must be the inverse of the size: for a width of 512, uvScale.x has to be about
  // 1/512, so that the product is 1 within the tolerance.
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide || !finite({uvScale.x, uvScale.y}) ||
      std::abs(uvScale.x * width - 1.0f) > 1e-3f || std::abs(uvScale.y * height - 1.0f) > 1e-3f ||
      !inTexture(whitePixel.x, whitePixel.y))
    return refuse("its texture settings are out of range");
  for (ImVec4& line : atlas.TexUvLines) {
    if (!r.get(line)) return refuse("its line texels are cut short");
    if (!inTexture(line.x, line.y) || !inTexture(line.z, line.w)) return refuse("its line texels are out of range");
  }
  if (!r.get(fontCount) || fontCount < 1 || fontCount > kMostFonts) return refuse("its count of fonts is out of range");

  for (int f = 0; f < fontCount; ++f) {
    float size = 0, ascent = 0, descent = 0;
    uint32_t fallback = 0, ellipsis = 0, dot = 0, glyphs = 0;
    if (!r.get(size) || !r.get(ascent) || !r.get(descent) || !r.get(fallback) || !r.get(ellipsis) || !r.get(dot) ||
        !r.get(glyphs))
      return refuse(fmt::format("font {} is cut short", f + 1));
    // The glyph count is bounded before the resize below allocates room for it.
    if (!finite({size, ascent, descent}) || size <= 0.0f || size > 1024.0f || glyphs == 0 || glyphs > kMostGlyphs)
      return refuse(fmt::format("font {}'s metrics are out of range", f + 1));
    ImFont* font = IM_NEW(ImFont)();
    atlas.Fonts.push_back(font);  // the atlas frees it, also when refused below
    font->ContainerAtlas = &atlas;
    font->FontSize = size;
    font->Ascent = ascent;
    font->Descent = descent;
    font->FallbackChar = static_cast<ImWchar>(fallback);
    font->EllipsisChar = static_cast<ImWchar>(ellipsis);
    font->DotChar = static_cast<ImWchar>(dot);
    font->Glyphs.resize(static_cast<int>(glyphs));
    for (ImFontGlyph& g : font->Glyphs) {
      uint32_t packed = 0;
      if (!r.get(packed) || !r.get(g.AdvanceX) || !r.get(g.X0) || !r.get(g.Y0) || !r.get(g.X1) || !r.get(g.Y1) ||
          !r.get(g.U0) || !r.get(g.V0) || !r.get(g.U1) || !r.get(g.V1))
        return refuse(fmt::format("font {}'s glyphs are cut short", f + 1));
      // Undoes the packing in store: a visible, uncoloured 'A' (65) is stored as 2 + 65 * 4 = 262,
      // which gives back 0, 1 and 65.
      g.Colored = packed & 1u;
      g.Visible = (packed >> 1) & 1u;
      g.Codepoint = packed >> 2;
      if (g.Codepoint > IM_UNICODE_CODEPOINT_MAX || !finite({g.AdvanceX, g.X0, g.Y0, g.X1, g.Y1}) ||
          !inTexture(g.U0, g.V0) || !inTexture(g.U1, g.V1))
        return refuse(fmt::format("a glyph of font {} is out of range", f + 1));
    }
    // Has to follow the glyph loop, since the lookup is built from the code points and advances
    // read there.
    font->BuildLookupTable();
  }
  // Each face holds an index into the fonts just read, so it must lie below fontCount.
  for (int& index : faces)
    if (!r.get(index) || index < 0 || index >= fontCount) return refuse("its faces name fonts it does not hold");

  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const unsigned char* at = nullptr;
  // The pixels come last and must use up the file exactly, one byte each; leftover bytes are
  // refused as well as missing ones.
  if (!r.skip(pixels, at) || r.left != 0) return refuse("its pixels do not fill its texture");
  // The atlas releases this buffer with ImGui's own allocator, so it must come from IM_ALLOC.
  atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(pixels));
  std::memcpy(atlas.TexPixelsAlpha8, at, pixels);
  atlas.TexWidth = width;
  atlas.TexHeight = height;
  atlas.TexUvScale = uvScale;
  atlas.TexUvWhitePixel = whitePixel;
  atlas.TexReady = true;
  touchCacheFile(path);
  return true;
}

bool FontAtlasCache::store(uint64_t key, const ImFontAtlas& atlas, const FaceFonts& faces) const {
  // Without an alpha texture and at least one font there is nothing that load would accept, so no
  // file is written.
  if (!atlas.TexPixelsAlpha8 || atlas.TexWidth < 1 || atlas.TexHeight < 1 || atlas.Fonts.Size < 1) return false;
  ByteWriter w;
  w.put(static_cast<int32_t>(atlas.TexWidth));
  w.put(static_cast<int32_t>(atlas.TexHeight));
  w.put(atlas.TexUvScale);
  w.put(atlas.TexUvWhitePixel);
  w.put(kUvLines);
  for (const ImVec4& line : atlas.TexUvLines) w.put(line);
  w.put(static_cast<int32_t>(atlas.Fonts.Size));
  for (const ImFont* font : atlas.Fonts) {
    w.put(font->FontSize);
    w.put(font->Ascent);
    w.put(font->Descent);
    w.put(static_cast<uint32_t>(font->FallbackChar));
    w.put(static_cast<uint32_t>(font->EllipsisChar));
    w.put(static_cast<uint32_t>(font->DotChar));
    w.put(static_cast<uint32_t>(font->Glyphs.Size));
    for (const ImFontGlyph& g : font->Glyphs) {
      // Colored takes bit 0, Visible bit 1 and the code point the bits above; load takes them
      // apart in the same way.
      w.put(static_cast<uint32_t>(g.Colored | (g.Visible << 1) | (g.Codepoint << 2)));
      for (float v : {g.AdvanceX, g.X0, g.Y0, g.X1, g.Y1, g.U0, g.V0, g.U1, g.V1}) w.put(v);
    }
  }
  for (int index : faces) w.put(static_cast<int32_t>(index));
  w.put(atlas.TexPixelsAlpha8, static_cast<std::size_t>(atlas.TexWidth) * static_cast<std::size_t>(atlas.TexHeight));
  if (!writeCacheFile(fileFor(key), kAtlasFile, key, w.out)) return false;
  // Pruning waits for a successful write, so a failed one removes no older atlas here.
  pruneCacheFolder(folder_, ".fontatlas", kKeptFiles);
  return true;
}

}  // namespace rl
