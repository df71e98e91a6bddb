/*
 * Checks that a rasterised font atlas is kept on disk, read back unchanged, and built anew when
 * the fonts differ or the file is damaged. Each test names a cache folder first and then rebuilds,
 * since the rebuild is what reads or writes there. An atlas without font sources tells that it
 * came from the cache, and a picture of its glyphs, widths and pixels tells whether it equals the
 * rasterised one. The damage test edits the kept file between two rebuilds and looks in the
 * captured log for the reason it was refused.
 */
#include "UiFixture.h"

#include "platform/core/ContentHash.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <cfloat>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace rl::test {
namespace {

namespace fs = std::filesystem;

// What the interface draws text with: every glyph of every face, the width of a few
// words in each, and the atlas's pixels.
struct AtlasPicture {
  int width = 0, height = 0;
  // A hash of the pixels, not the pixels themselves.
  uint64_t pixels = 0;
  // Eleven numbers per glyph, one face after another, so a changed glyph order counts as a
  // difference too.
  std::vector<float> glyphs;
  std::vector<float> widths;
  // Compares floats exactly: a cached atlas has to give back the same values, not close ones.
  bool operator==(const AtlasPicture&) const = default;
};

// The fixed byte layout of a cache file's header: kind, layout, key, checksum, size.
constexpr std::size_t kHeader = 8 + 4 + 8 + 8 + 8;

// A file that can't be opened reads as no bytes.
std::vector<char> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller rebuilds.
void write(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Puts the size and checksum back in the header, so only the layout checks can catch what changed.
std::vector<char> resealed(std::vector<char> b) {
  // Needs at least a whole header: a shorter input would make this unsigned subtraction wrap.
  const uint64_t size = b.size() - kHeader;
  const uint64_t hash = ContentHash::of(b.data() + kHeader, size);
  // The checksum starts after kind, layout and key, 8 + 4 + 8 = 20 bytes in; the size follows at
  // 28 and the body at 36.
  std::memcpy(b.data() + 20, &hash, 8);
  std::memcpy(b.data() + 28, &size, 8);
  return b;
}

class FontAtlasCacheTest : public UiFixture {
 protected:
  ImFontAtlas& atlas() {
    // ImGui's calls act on whichever context is current, so this one has to be selected before its
    // atlas is asked for.
    ui().makeCurrent();
    return *ImGui::GetIO().Fonts;
  }
  // True when the atlas came from the cache: it was given no font file to rasterise.
  bool readFromCache() { return atlas().ConfigData.empty(); }

  AtlasPicture picture() {
    AtlasPicture p;
    unsigned char* pixels = nullptr;
    // The atlas owns these pixels; they are only hashed here. Alpha8 is one byte per pixel, so
    // width times height is the byte count.
    atlas().GetTexDataAsAlpha8(&pixels, &p.width, &p.height);
    p.pixels = ContentHash::of(pixels, static_cast<std::size_t>(p.width) * p.height);
    for (FontFace face : {FontFace::Latin, FontFace::LatinBold, FontFace::Arabic}) {
      const ImFont* font = ui().fonts().font(face);
      for (const ImFontGlyph& g : font->Glyphs)
        p.glyphs.insert(p.glyphs.end(), {static_cast<float>(g.Codepoint), static_cast<float>(g.Visible), g.AdvanceX,
                                         g.X0, g.Y0, g.X1, g.Y1, g.U0, g.V0, g.U1, g.V1});
      // Measuring uses the font's lookup tables, not just its glyph list, so a table restored
      // wrongly shows up in the widths. Nothing wraps: the width limit is FLT_MAX and the wrap
      // width 0.
      for (const char* words : {"Ridgeline 10 PLAY", "\xD0\x96\xD0\xB4 \xC3\xA9\xE2\x82\xAC", "\xEF\xBB\xBB\xEF\xBA\x8E"})
        p.widths.push_back(font->CalcTextSizeA(40.0f, FLT_MAX, 0.0f, words).x);
    }
    return p;
  }

  std::vector<fs::path> cacheFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that can't be opened gives an empty list instead of an
    // exception. The order of entries is unspecified, so callers use only the count or a single
    // file.
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    return files;
  }

  // A label in each face draws.
  void expectTextDraws() {
    GameObject& c = canvas();
    for (FontFace face : {FontFace::Latin, FontFace::LatinBold, FontFace::Arabic}) {
      Text& text = element("label", c, {0, 100.0f * static_cast<int>(face)}, {400, 100}).addComponent<Text>();
      text.font = face;
      text.text = face == FontFace::Arabic ? "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7" : "PLAY";
    }
    frames(1);
    EXPECT_FALSE(triangles().empty());
    // Takes the labels away again, so text drawn later in the test isn't mixed with these.
    rt().destroy(c);
    frames(1);
  }

  // Hides the fixture's function of the same name and returns plain vertices, enough to tell
  // whether anything was drawn.
  std::vector<ImDrawVert> triangles() {
    std::vector<ImDrawVert> out;
    ui().makeCurrent();
    const ImDrawList& list = *ImGui::GetBackgroundDrawList();
    out.assign(list.VtxBuffer.begin(), list.VtxBuffer.end());
    return out;
  }
};

TEST_F(FontAtlasCacheTest, ASecondBuildReadsTheKeptAtlasAndDifferentFontsBuildAnew) {
  TempDir cache;
  ui().setFontCacheFolder(cache.path());
  ui().rebuildFonts();
  EXPECT_FALSE(readFromCache()) << "nothing kept yet: rasterised";
  ASSERT_EQ(cacheFiles(cache.path()).size(), 1u);
  const AtlasPicture built = picture();

  // Same folder and same fonts, so nothing should be rasterised this time.
  ui().rebuildFonts();
  EXPECT_TRUE(readFromCache());
  EXPECT_EQ(picture(), built) << "the kept atlas draws exactly as the one rasterised";
  for (FontFace face : {FontFace::Latin, FontFace::LatinBold, FontFace::Arabic})
    EXPECT_FALSE(ui().fonts().isFallback(face));
  // The lookup without fallback gives null for a missing glyph, where the plain one would hand
  // back a substitute.
  EXPECT_NE(ui().fonts().font(FontFace::Arabic)->FindGlyphNoFallback(0xFEFB), nullptr);
  expectTextDraws();

  // Another file for a face is another input: rasterised and kept beside the first.
  const std::string regular = ui().fonts().path(FontFace::Latin);
  // Bold now uses the regular face's file: a valid font, but a different set of inputs and so a
  // second cache file.
  ui().setFontFile(FontFace::LatinBold, regular);
  ui().rebuildFonts();
  EXPECT_FALSE(readFromCache());
  EXPECT_NE(picture(), built);
  EXPECT_EQ(cacheFiles(cache.path()).size(), 2u);

  // So is a face whose file is gone: it falls back to the built-in font, from the cache too.
  ui().setFontFile(FontFace::LatinBold, (cache.path() / "gone.ttf").string());
  // The first rebuild with the missing file has no matching cache entry and rasterises; the second
  // reads that result back. The fallback mark has to survive the trip as well.
  ui().rebuildFonts();
  EXPECT_FALSE(readFromCache());
  ui().rebuildFonts();
  EXPECT_TRUE(readFromCache());
  EXPECT_TRUE(ui().fonts().isFallback(FontFace::LatinBold));
  EXPECT_FALSE(ui().fonts().isFallback(FontFace::Latin));
  EXPECT_EQ(ui().fonts().font(FontFace::LatinBold), atlas().Fonts[0]);
}

TEST_F(FontAtlasCacheTest, ADamagedFileIsReportedAndBuiltAgain) {
  struct Case {
    const char* name;
    // Gets its own copy of the file's bytes and returns what is written back.
    std::function<std::vector<char>(std::vector<char>)> damage;
    const char* reason;
  };
  // Each case must be stopped by a different check. Byte 12 is the first of the key, which the
  // checksum doesn't cover. The last two cases are resealed, because otherwise the checksum or
  // size would refuse them before the layout checks were reached.
  const Case cases[] = {
      {"cut short", [](std::vector<char> b) { b.resize(b.size() / 2); return b; }, "bytes of font atlas"},
      {"empty", [](std::vector<char>) { return std::vector<char>(); }, "not a font atlas file"},
      {"one pixel changed", [](std::vector<char> b) { b[b.size() - 7] ^= 0x40; return b; }, "checksum"},
      {"another input's key", [](std::vector<char> b) { b[12] ^= 1; return b; }, "other fonts"},
      {"a texture of no width", [](std::vector<char> b) { std::memset(b.data() + kHeader, 0, 4); return resealed(b); },
       "texture settings are out of range"},
      {"pixels missing", [](std::vector<char> b) { b.resize(b.size() - 100); return resealed(b); },
       "pixels do not fill"},
  };
  for (const Case& c : cases) {
    // A new folder per case, so the one file in it was made by this case.
    TempDir cache;
    ui().setFontCacheFolder(cache.path());
    ui().rebuildFonts();
    const AtlasPicture built = picture();
    ASSERT_EQ(cacheFiles(cache.path()).size(), 1u) << c.name;
    const fs::path file = cacheFiles(cache.path()).front();
    write(file, c.damage(bytesOf(file)));

    // Starts after the first build, so only messages from reading the damaged file and later are
    // caught.
    log::Capture capture;
    ui().rebuildFonts();
    EXPECT_TRUE(capture.contains("damaged")) << c.name;
    EXPECT_TRUE(capture.contains(c.reason)) << c.name;
    EXPECT_FALSE(readFromCache()) << c.name << ": never trusted";
    EXPECT_EQ(picture(), built) << c.name;
    ui().rebuildFonts();
    EXPECT_TRUE(readFromCache()) << c.name << ": the damaged file was replaced";
  }
  expectTextDraws();
}

TEST_F(FontAtlasCacheTest, ACacheFolderThatCannotBeWrittenStillGivesTheFonts) {
  TempDir dir;
  const fs::path inTheWay = dir.path() / "fonts";
  // A plain file at the folder's path keeps the cache folder from being made there.
  std::ofstream(inTheWay) << "a file where the folder should be";
  ui().setFontCacheFolder(inTheWay);
  log::Capture capture;
  ui().rebuildFonts();
  EXPECT_TRUE(capture.contains("could not write")) << "said, not silent";
  for (FontFace face : {FontFace::Latin, FontFace::LatinBold, FontFace::Arabic})
    EXPECT_FALSE(ui().fonts().isFallback(face));
  expectTextDraws();
}

}  // namespace
}  // namespace rl::test
