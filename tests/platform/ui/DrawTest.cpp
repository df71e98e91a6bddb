/*
 * Checks what the interface draws by reading the triangles and vertices it leaves in Dear ImGui's
 * draw lists. A test builds a canvas with images or text, runs a frame so that layout and drawing
 * happen, then measures bounds, areas, colours or line widths. Changes to a component show up
 * after the next frame, so a frame is run between a change and its check. Tests that call ImGui
 * directly first make the interface's own context current.
 */
#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <imgui_internal.h>

#include <algorithm>
#include <fstream>

namespace rl::test {
namespace {

class DrawTest : public UiFixture {
 protected:
  // Bounds of every vertex in the interface list.
  ScreenRect vertexBounds() {
    // Starts inside out, so the first vertex sets both corners. With no triangles it stays that
    // way, which is why tests of empty drawing look at triangles() instead.
    ScreenRect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Triangle& t : triangles())
      for (const ImDrawVert& v : t.v) {
        b.min = glm::min(b.min, Vec2(v.pos.x, v.pos.y));
        b.max = glm::max(b.max, Vec2(v.pos.x, v.pos.y));
      }
    return b;
  }
};

TEST_F(DrawTest, HorizontalFillCoversItsShareOfTheRect) {
  GameObject& c = canvas();
  Image& bar = image("bar", c, {100, 200}, {400, 40});
  bar.fillMethod = Image::FillMethod::Horizontal;
  bar.setFillAmount(0.5f);
  frames(1);
  // Half of 400 x 40 is 8000 square pixels; the right edge then falls at 100 + 200 = 300.
  EXPECT_NEAR(totalArea(), 400 * 40 * 0.5f, 1e-2);
  ScreenRect b = vertexBounds();
  EXPECT_FLOAT_EQ(b.min.x, 100);
  EXPECT_FLOAT_EQ(b.max.x, 300);
  EXPECT_FLOAT_EQ(b.min.y, 200);
  EXPECT_FLOAT_EQ(b.max.y, 240);

  bar.fillOrigin = Image::FillOrigin::Right;
  bar.setFillAmount(0.25f);
  frames(1);
  b = vertexBounds();
  // A quarter of 400 is 100, measured back from the right edge at 500.
  EXPECT_FLOAT_EQ(b.min.x, 400);
  EXPECT_FLOAT_EQ(b.max.x, 500);

  bar.setFillAmount(0.0f);
  frames(1);
  // An empty bar must give no geometry at all, not a quad of zero width.
  EXPECT_TRUE(triangles().empty());
}

TEST_F(DrawTest, RadialFillSweepsClockwiseFromTheTop) {
  GameObject& c = canvas();
  Image& dial = image("dial", c, {100, 100}, {200, 100});  // centre (200, 150)
  dial.fillMethod = Image::FillMethod::Radial360;
  struct Case {
    float amount;
    bool clockwise;
    ScreenRect bounds;
    float area;
  };
  // The sweep follows the rect's shape, not true angles. In this 200 x 100 rect the corner lies
  // about 63 degrees from the top, yet 0.125 of a turn reaches it. The area is then the triangle
  // 100 * 50 / 2 = 2500; a true 45 degrees would give 1250.
  const Case cases[] = {
      {0.25f, true, {{200, 100}, {300, 150}}, 5000},    // top-right quadrant
      {0.25f, false, {{100, 100}, {200, 150}}, 5000},   // top-left quadrant
      {0.5f, true, {{200, 100}, {300, 200}}, 10000},    // right half
      {0.125f, true, {{200, 100}, {300, 150}}, 2500},   // up to the top-right corner
      {1.0f, true, {{100, 100}, {300, 200}}, 20000},
  };
  for (const Case& k : cases) {
    dial.setFillAmount(k.amount);
    dial.fillClockwise = k.clockwise;
    frames(1);
    EXPECT_NEAR(totalArea(), k.area, 0.5f) << k.amount << (k.clockwise ? " cw" : " ccw");
    ScreenRect b = vertexBounds();
    EXPECT_NEAR(b.min.x, k.bounds.min.x, 1e-3) << k.amount;
    EXPECT_NEAR(b.min.y, k.bounds.min.y, 1e-3) << k.amount;
    EXPECT_NEAR(b.max.x, k.bounds.max.x, 1e-3) << k.amount;
    EXPECT_NEAR(b.max.y, k.bounds.max.y, 1e-3) << k.amount;
  }
}

TEST_F(DrawTest, ColourTintAndDrawOrderReachTheVertices) {
  GameObject& c = canvas();
  GameObject& top = canvas(1);
  // The upper image is made before the lower one, so creation order cannot explain the draw order
  // checked below.
  Image& upper = image("upper", top, {0, 0}, {10, 10});
  upper.color = {0, 0, 1, 1};
  Image& lower = image("lower", c, {0, 0}, {10, 10});
  lower.color = {1, 0, 0, 1};
  lower.setTint({0.5f, 0.5f, 0.5f, 1.0f});
  Image& hidden = image("hidden", c, {0, 0}, {10, 10});
  hidden.gameObject().setActive(false);
  frames(1);
  auto tris = triangles();
  ASSERT_EQ(tris.size(), 4u);  // two quads: the inactive one is not drawn
  // Each quad is two triangles, so 0 and 1 are the lower image and 2 and 3 the upper. Red 1 times
  // the tint 0.5 gives 0.5.
  EXPECT_EQ(tris[0].v[0].col, ImGui::ColorConvertFloat4ToU32(ImVec4(0.5f, 0, 0, 1)));
  EXPECT_EQ(tris[3].v[0].col, ImGui::ColorConvertFloat4ToU32(ImVec4(0, 0, 1, 1)));  // higher canvas last
  EXPECT_EQ(ui().drawnCount(), 2u);
}

TEST_F(DrawTest, SpriteImagesUseTheirTextureAndNativeSize) {
  GameObject& c = canvas();
  Image& icon = image("icon", c, {0, 0}, {10, 10});
  // Just its address is used, and static storage keeps that valid beyond the test body.
  static int fakeTexture;  // an opaque id as the renderer would hand out
  icon.sprite = Sprite{&fakeTexture, {0.5f, 0.0f}, {1.0f, 0.5f}, {64, 32}};
  icon.setNativeSize();
  frames(1);
  ui().makeCurrent();
  const ImDrawList& list = *ImGui::GetBackgroundDrawList();
  bool found = std::any_of(list.CmdBuffer.begin(), list.CmdBuffer.end(),
                           [](const ImDrawCmd& cmd) { return cmd.TextureId == &fakeTexture && cmd.ElemCount == 6; });
  EXPECT_TRUE(found);
  ScreenRect b = vertexBounds();
  // The native size of 64 x 32 has replaced the 10 x 10 the image was made with.
  EXPECT_FLOAT_EQ(b.max.x - b.min.x, 64);
  EXPECT_FLOAT_EQ(b.max.y - b.min.y, 32);
  float maxU = 0;
  for (const Triangle& t : triangles())
    for (const ImDrawVert& v : t.v) maxU = std::max(maxU, v.uv.x);
  EXPECT_FLOAT_EQ(maxU, 1.0f);
}

TEST_F(DrawTest, TextAlignsAndWrapsInsideItsRect) {
  GameObject& c = canvas();
  GameObject& box = element("label", c, {100, 100}, {300, 200});
  Text& text = box.addComponent<Text>();
  text.text = "HEALTH";
  text.alignment = TextAlign::Right;
  text.verticalAlignment = TextVerticalAlign::Bottom;
  frames(1);
  ASSERT_FALSE(triangles().empty());
  ScreenRect b = vertexBounds();
  // The box spans x 100 to 400 and y 100 to 300; half a pixel is allowed for rounding. The lower
  // limits show that the text really sits at the right and bottom.
  EXPECT_LE(b.max.x, 400.5f);
  EXPECT_GT(b.max.x, 380.0f);
  EXPECT_LE(b.max.y, 300.5f);
  EXPECT_GT(b.min.y, 250.0f);
  ASSERT_EQ(text.lines().size(), 1u);

  text.text = "Eliminate every soldier on the ridge before the convoy arrives";
  text.alignment = TextAlign::Left;
  text.verticalAlignment = TextVerticalAlign::Top;
  frames(1);
  EXPECT_GT(text.lines().size(), 2u);
  b = vertexBounds();
  EXPECT_GE(b.min.x, 99.5f);
  EXPECT_LE(b.max.x, 400.5f);
  EXPECT_GT(b.max.y - b.min.y, 24.0f * 2);

  text.wrap = false;
  frames(1);
  EXPECT_EQ(text.lines().size(), 1u);
}

TEST_F(DrawTest, ShrinkToFitKeepsALongLabelInsideItsBox) {
  GameObject& c = canvas();
  GameObject& box = element("caption", c, {100, 100}, {200, 60});
  Text& text = box.addComponent<Text>();
  text.fontSize = 40;
  text.wrap = false;
  text.shrinkToFit = true;
  text.text = "OK";
  frames(1);
  EXPECT_FLOAT_EQ(text.fittedPixels(), 40.0f);  // a short word keeps its size

  text.text = "EINSTELLUNGEN";  // far wider than 200 px at 40 px
  frames(1);
  ASSERT_EQ(text.lines().size(), 1u);
  EXPECT_LT(text.fittedPixels(), 40.0f);
  // The box is 200 px wide, so the word has to shrink until its single line fits.
  EXPECT_LE(text.lines()[0].width, 200.5f);
  ScreenRect b = vertexBounds();
  EXPECT_GE(b.min.x, 99.5f);
  EXPECT_LE(b.max.x, 300.5f);

  // Wrapped text shrinks until its lines fit the box's height too.
  text.wrap = true;
  text.text = "Eliminate every soldier on the ridge before the convoy arrives";
  frames(1);
  // The height used is the font size times the line count. In a box 60 px high, three lines may be
  // at most about 20 px each.
  EXPECT_LE(text.fittedPixels() * static_cast<float>(text.lines().size()), 60.5f);
  for (const TextLine& line : text.lines()) EXPECT_LE(line.width, 200.5f);

  // Without the switch the same text spills, as it always did.
  text.shrinkToFit = false;
  text.wrap = false;
  frames(1);
  EXPECT_GT(text.lines()[0].width, 200.5f);
}

TEST_F(DrawTest, RightToLeftTextIsShapedBeforeDrawing) {
  GameObject& c = canvas();
  Text& text = element("label", c, {0, 0}, {400, 100}).addComponent<Text>();
  text.font = FontFace::Arabic;
  text.rightToLeft = true;
  text.text = "لا";
  frames(1);
  ASSERT_EQ(text.lines().size(), 1u);
  // Two letters went in and one ligature comes out, so shaping ran before the lines were stored.
  EXPECT_EQ(text.lines()[0].text, "\xEF\xBB\xBB");  // U+FEFB
  EXPECT_FALSE(ui().fonts().isFallback(FontFace::Arabic));
  ui().makeCurrent();
  // The lookup without fallback returns null for a missing glyph, where the normal one would hand
  // back a substitute and hide the gap.
  EXPECT_NE(ui().fonts().font(FontFace::Arabic)->FindGlyphNoFallback(0xFEFB), nullptr);
  EXPECT_FALSE(triangles().empty());
}

// The faces come from the game's own data folder and cover the scripts its languages need.
TEST_F(DrawTest, TheShippedFacesDrawLatinCyrillicAndArabic) {
  // Both sides are made canonical, so two spellings of the same folder compare equal.
  const std::filesystem::path fonts = std::filesystem::weakly_canonical(std::filesystem::path(RL_DATA_DIR) / "fonts");
  canvas();
  frames(1);  // builds the atlas
  ui().makeCurrent();
  struct Case {
    FontFace face;
    const char* file;
    std::vector<ImWchar> glyphs;
  };
  for (const Case& c : {Case{FontFace::Latin, "DejaVuSans.ttf", {'A', 0x00E9, 0x0416, 0x044F, 0x20AC}},
                        Case{FontFace::LatinBold, "DejaVuSans-Bold.ttf", {'A', 0x0416, 0x044F}},
                        Case{FontFace::Arabic, "NotoSansArabic-Regular.ttf", {0x0627, 0xFEFB, 'A'}}}) {
    EXPECT_EQ(std::filesystem::weakly_canonical(ui().fonts().path(c.face)), fonts / c.file);
    EXPECT_FALSE(ui().fonts().isFallback(c.face)) << c.file;
    for (ImWchar glyph : c.glyphs)
      EXPECT_NE(ui().fonts().font(c.face)->FindGlyphNoFallback(glyph), nullptr)
          << c.file << " U+" << std::hex << glyph;
  }
}

TEST_F(DrawTest, MissingOrBrokenFontFallsBackToTheBuiltInFont) {
  TempDir dir;
  std::string broken = (dir.path() / "broken.ttf").string();
  std::ofstream(broken) << "not a font at all";
  // Three ways to fail: no such file, a file that is no font, and a directory.
  for (const std::string& path : {std::string("/no/such/dir/NotoSansArabic.ttf"), broken, dir.path().string()}) {
    log::Capture capture;
    ui().setFontFile(FontFace::Arabic, path);
    // The new path is applied by rebuilding the fonts, so the checks come after this call.
    ui().rebuildFonts();
    EXPECT_TRUE(capture.contains(path)) << path;
    EXPECT_TRUE(ui().fonts().isFallback(FontFace::Arabic)) << path;
    // One bad face must not drag the others into the fallback.
    EXPECT_FALSE(ui().fonts().isFallback(FontFace::Latin)) << path;
    ui().makeCurrent();
    EXPECT_EQ(ui().fonts().font(FontFace::Arabic), ImGui::GetIO().Fonts->Fonts[0]) << path;

    GameObject& c = canvas();
    Text& text = element("label", c, {0, 0}, {400, 100}).addComponent<Text>();
    text.font = FontFace::Arabic;
    text.rightToLeft = true;
    text.text = "مرحبا";
    frames(1);  // still draws (with stand-in glyphs) rather than failing
    EXPECT_FALSE(triangles().empty()) << path;
    // Removes the label and runs a frame, so the next path's triangles cannot come from this one.
    rt().destroy(c);
    frames(1);
  }
}

TEST_F(DrawTest, DeveloperOverlayIsAWindowBehindAKey) {
  frames(1);
  ui().makeCurrent();
  ImGuiWindow* window = ImGui::FindWindowByName("Developer");
  // The window may not exist yet, since ImGui creates it when it is first begun.
  EXPECT_TRUE(window == nullptr || !window->WasActive);
  EXPECT_FALSE(ui().keyPressed("F4"));
  // The return value tells whether the key was taken: F4 is not, while F3 opens the overlay.
  EXPECT_TRUE(ui().keyPressed("F3"));
  EXPECT_TRUE(ui().developerOverlay());
  frames(1);
  window = ImGui::FindWindowByName("Developer");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Active);
  EXPECT_GT(window->DrawList->VtxBuffer.Size, 0);
  ui().setDeveloperOverlay(false);
  frames(1);
  // ImGui keeps the window object after it stops being drawn, so the pointer is still good and its
  // Active flag has cleared.
  EXPECT_FALSE(window->Active);
}

}  // namespace
}  // namespace rl::test
