/*
 * Checks the scope overlay by reading the triangles it left in ImGui's background draw list, so no
 * pixels have to be rendered. Each test changes the overlay or the screen size, runs a frame,
 * takes a copy of the list through drawn() and asks which colours cover chosen points. The screen
 * size is global state, so the fixture puts it back when a test ends.
 */
#include "RuntimeFixture.h"

#include "hud/ScopeOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiSystem.h"

#include <imgui.h>

#include <cmath>
#include <vector>

namespace rl::test {
namespace {

// A copied triangle, with positions in screen pixels and one colour for the whole of it.
struct Triangle {
  Vec2 a, b, c;
  ImU32 color;
  bool contains(Vec2 p) const {
    auto side = [](Vec2 u, Vec2 v, Vec2 q) {
      return (v.x - u.x) * (q.y - u.y) - (q.x - u.x) * (v.y - u.y);
    };
    // A point is inside when it lies on the same side of all three edges, whichever way round the
    // corners run; zero, on an edge, counts as inside. For corners (0,0), (4,0), (0,4) the point
    // (1,1) gives 4, 8 and 4, so it is inside, while (4,4) gives 16 and then -16, so it is not.
    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
  }
};

class ScopeOverlayTest : public RuntimeFixture {
 protected:
  ScopeOverlayTest() : overlay(buildScopeOverlay(rt())) {}
  // Tests here resize the screen through static members, which would otherwise carry over into
  // whatever test runs next.
  ~ScopeOverlayTest() override {
    Screen::width = 1280;
    Screen::height = 720;
  }

  std::vector<Triangle> drawn() {
    UiSystem& ui = rt().system<UiSystem>();
    // ImGui works on whichever context is current, so the UI system's own must be selected before
    // its draw list is fetched.
    ui.makeCurrent();
    const ImDrawList& list = *ImGui::GetBackgroundDrawList();
    std::vector<Triangle> out;
    // Three indices make one triangle. The values are copied out, so a result can still be
    // compared after later frames have drawn over the list. The colour is taken from the first
    // corner alone.
    for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
      const ImDrawVert& a = list.VtxBuffer[list.IdxBuffer[i]];
      const ImDrawVert& b = list.VtxBuffer[list.IdxBuffer[i + 1]];
      const ImDrawVert& c = list.VtxBuffer[list.IdxBuffer[i + 2]];
      out.push_back({{a.pos.x, a.pos.y}, {b.pos.x, b.pos.y}, {c.pos.x, c.pos.y}, a.col});
    }
    return out;
  }
  // Looks for an exact colour in any triangle over the point, not just the topmost. A colour
  // counts as covering even where something else was drawn over it later.
  static bool coveredBy(const std::vector<Triangle>& tris, Vec2 p, ImU32 color) {
    for (const Triangle& t : tris)
      if (t.color == color && t.contains(p)) return true;
    return false;
  }
  // How far from the centre, along a direction, the solid black begins.
  // Searches from `lo` out to just inside the screen edge.
  static float blackFrom(const std::vector<Triangle>& tris, Vec2 centre, float degrees, float lo) {
    Vec2 d{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
    // The search ends one pixel inside the edge the ray meets first. From (640, 360) at 20 degrees
    // the sides allow about 680 and the bottom about 1050, so 680 is taken. A direction nearly
    // parallel to an edge gets a huge distance, which avoids a division by almost zero.
    float hi = std::min(std::abs(d.x) > 1e-4f ? (centre.x - 1.0f) / std::abs(d.x) : 1e9f,
                        std::abs(d.y) > 1e-4f ? (centre.y - 1.0f) / std::abs(d.y) : 1e9f);
    // Halves the range 24 times, which narrows it far below a pixel. It relies on the view being
    // clear at lo and black from one distance outwards; if no black is found, the starting hi
    // comes back.
    for (int i = 0; i < 24; ++i) {
      float mid = (lo + hi) * 0.5f;
      (coveredBy(tris, centre + d * mid, kBlack) ? hi : lo) = mid;
    }
    return hi;
  }
  // Fully opaque, so softened, partly transparent pixels at an edge do not count as black.
  static constexpr ImU32 kBlack = IM_COL32(0, 0, 0, 255);

  ScopeOverlay& overlay;
};

TEST_F(ScopeOverlayTest, DrawsOnlyWhileVisible) {
  frames(1);
  EXPECT_FALSE(overlay.visible());
  EXPECT_TRUE(drawn().empty()) << "a closed scope leaves the view alone";

  overlay.setVisible(true);
  frames(1);
  EXPECT_TRUE(overlay.visible());
  auto tris = drawn();
  ASSERT_FALSE(tris.empty());
  // Two opposite corners are tried, which shows that the black reaches across the whole 1280 by
  // 720 screen.
  EXPECT_TRUE(coveredBy(tris, {4, 4}, kBlack)) << "the corners are black";
  EXPECT_TRUE(coveredBy(tris, {1276, 716}, kBlack));

  overlay.setVisible(false);
  frames(1);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(ScopeOverlayTest, ASteadyViewIsPutDownAgainAsDrawnAndAnyChangeRedrawsIt) {
  overlay.setVisible(true);
  overlay.setLabel("300 m");
  frames(1);
  const std::vector<Triangle> first = drawn();
  // A large count also keeps the comparison below from passing on an almost empty list.
  ASSERT_GT(first.size(), 1000u) << "thousands of rows make the round shapes";
  frames(1);
  const std::vector<Triangle> again = drawn();
  ASSERT_EQ(again.size(), first.size());
  // Differences are counted and checked once, so a failure reports a single number and not
  // thousands of lines.
  std::size_t differing = 0;
  for (std::size_t i = 0; i < first.size(); ++i)
    differing += first[i].a != again[i].a || first[i].b != again[i].b || first[i].c != again[i].c ||
                 first[i].color != again[i].color;
  EXPECT_EQ(differing, 0u) << "the second frame shows exactly what the first drew, label included";

  // Whatever the shapes are made from shows in the next frame: the reticle's colour, the
  // overlay's tint, the screen's size.
  const Vec2 centre{640, 360};
  // Colours are rounded to bytes: 0.9 gives 229.5 and becomes 230, 0.1 gives 25.5 and becomes 26.
  overlay.reticleColor = {0.9f, 0.1f, 0.1f, 1.0f};
  frames(1);
  EXPECT_TRUE(coveredBy(drawn(), centre, IM_COL32(230, 26, 26, 255)));
  overlay.color = {0.0f, 0.0f, 0.2f, 1.0f};
  frames(1);
  EXPECT_TRUE(coveredBy(drawn(), {4, 4}, IM_COL32(0, 0, 51, 255)));
  // The tint replaces the black of the surround, while the reticle's red, checked again below, is
  // left as it was.
  EXPECT_FALSE(coveredBy(drawn(), {4, 4}, kBlack));
  Screen::width = 1024;
  Screen::height = 768;
  frames(1);
  EXPECT_TRUE(coveredBy(drawn(), {512, 384}, IM_COL32(230, 26, 26, 255))) << "the centre moved with the screen";
  // This point is 50 pixels from the new centre, well within the opening, so the surround's colour
  // must not reach it.
  EXPECT_FALSE(coveredBy(drawn(), {512 + 30, 384 + 40}, IM_COL32(0, 0, 51, 255)));
}

TEST_F(ScopeOverlayTest, OpeningStaysRoundAtAnyScreenShape) {
  overlay.setVisible(true);
  struct Shape {
    int width, height;
  };
  // Wide, squarer and upright screens, so both the height and the width get to be the shorter
  // side.
  for (Shape s : {Shape{1280, 720}, Shape{1024, 768}, Shape{1920, 1080}, Shape{720, 1280}}) {
    Screen::width = s.width;
    Screen::height = s.height;
    frames(1);
    auto tris = drawn();
    Vec2 centre{s.width * 0.5f, s.height * 0.5f};
    // The opening is sized by the shorter side: on 1280 by 720 and on 720 by 1280 alike the radius
    // is 360 times openingScale.
    float expected = std::min(s.width, s.height) * overlay.openingScale * 0.5f;
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    // Off the reticle's arms, the black starts at the same distance all the way round.
    for (float degrees :
         {20.0f, 35.0f, 55.0f, 70.0f, 115.0f, 160.0f, 205.0f, 250.0f, 295.0f, 340.0f})
      EXPECT_NEAR(blackFrom(tris, centre, degrees, 0.2f * expected), expected, 1.5f)
          << degrees << " degrees";

    // The view inside is clear but for the reticle, which crosses the centre.
    EXPECT_FALSE(coveredBy(tris, centre + Vec2(0.3f, 0.4f) * expected, kBlack));
    // Converted by ImGui's own function, so the rounding matches and the exact colour comparison
    // holds.
    ImU32 reticle =
        ImGui::ColorConvertFloat4ToU32(ImVec4(overlay.reticleColor.x, overlay.reticleColor.y,
                                              overlay.reticleColor.z, overlay.reticleColor.w));
    EXPECT_TRUE(coveredBy(tris, centre, reticle));
    // Just beside the hair: the heavy posts of the side and lower arms reach there, and
    // the upper arm stays a bare hair so nothing hides a target above the centre.
    Vec2 beside{2.0f, 0.0f};
    // All three points lie at nine tenths of the radius and two pixels off the hair: right and
    // below must hit a post, above must miss.
    EXPECT_TRUE(coveredBy(tris, centre + Vec2(0.9f, 0.0f) * expected + Vec2(0, 2), reticle));
    EXPECT_TRUE(coveredBy(tris, centre + Vec2(0.0f, 0.9f) * expected + beside, reticle));
    EXPECT_FALSE(coveredBy(tris, centre + Vec2(0.0f, -0.9f) * expected + beside, reticle));
  }
}

TEST_F(ScopeOverlayTest, TheStockRisesBesideTheLowerOpeningInTheRiflesFinish) {
  overlay.setVisible(true);
  const ScreenRect screen{{0, 0}, {1280, 720}};
  // Points are given as the opening's centre plus multiples of its radius, so they keep their
  // meaning if the opening is resized.
  const ScopeOverlay::Circle c = overlay.openingIn(screen);
  const float R = c.radius;
  // Red sits in the lowest byte. The colour is judged by proportion, so shading is allowed: a
  // finish of (204, 26, 26) passes, and so does the same red at a quarter of the strength, 51
  // against about 7.
  auto reddish = [](ImU32 col) {
    const int r = col & 0xff, g = (col >> 8) & 0xff, b = (col >> 16) & 0xff;
    return r > 40 && r > 2 * g && r > 2 * b;
  };
  auto greenish = [](ImU32 col) {
    const int r = col & 0xff, g = (col >> 8) & 0xff, b = (col >> 16) & 0xff;
    return g > 40 && g > 2 * r && g > 2 * b;
  };
  // Like coveredBy, but takes a test for the colour, since the shaded stock has no single exact
  // value to look for.
  auto shows = [](const std::vector<Triangle>& tris, Vec2 p, auto&& kind) {
    for (const Triangle& t : tris)
      if (kind(t.color) && t.contains(p)) return true;
    return false;
  };
  // Beside the lower half of the opening, left and right; none in the opening, its rim or
  // the upper corners.
  const std::vector<Vec2> stock{c.centre + Vec2(-1.3f, 0.85f) * R, c.centre + Vec2(1.3f, 0.85f) * R,
                                c.centre + Vec2(-1.05f, 0.6f) * R};
  // In order: half a radius out, low in the opening, just outside its edge, the upper left, and a
  // bottom corner given in plain pixels.
  const std::vector<Vec2> clear{c.centre + Vec2(0.3f, 0.4f) * R, c.centre + Vec2(0.0f, 0.9f) * R,
                                c.centre + Vec2(0.0f, 1.02f) * R, c.centre + Vec2(-1.3f, -0.6f) * R,
                                {4.0f, 716.0f}};

  overlay.setRifleBody({0.8f, 0.1f, 0.1f, 1.0f}, nullptr);
  frames(1);
  auto tris = drawn();
  for (Vec2 p : stock) {
    EXPECT_TRUE(shows(tris, p, reddish)) << p.x << "," << p.y;
    // rifleBodyColorAt has to agree with what was drawn; the camouflage sweep below relies on it
    // to tell where the stock is.
    ASSERT_TRUE(overlay.rifleBodyColorAt(screen, p).has_value());
  }
  for (Vec2 p : clear) {
    EXPECT_FALSE(shows(tris, p, reddish)) << p.x << "," << p.y;
    EXPECT_FALSE(overlay.rifleBodyColorAt(screen, p).has_value());
  }
  EXPECT_TRUE(coveredBy(tris, {4, 4}, kBlack)) << "the surround is still black beneath";

  // A camouflage shows its colours: a red and green checker gives both across the stock.
  std::vector<uint8_t> checker{255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255};
  overlay.setRifleBody(Vec4(1.0f), std::make_shared<Texture>(2, 2, checker, "checker"));
  frames(1);
  tris = drawn();
  // Sweeps a grid below the centre in steps of a twentieth of the radius, skips points off the
  // stock and counts how many show each colour. Asking for more than ten of each rules out a stray
  // speck.
  int red = 0, green = 0;
  for (float x = -1.75f; x <= 1.75f; x += 0.05f)
    for (float y = 0.7f; y <= 1.0f; y += 0.05f) {
      const Vec2 p = c.centre + Vec2(x, y) * R;
      if (!overlay.rifleBodyColorAt(screen, p)) continue;
      red += shows(tris, p, reddish);
      green += shows(tris, p, greenish);
    }
  EXPECT_GT(red, 10);
  EXPECT_GT(green, 10);

  // A weapon without a stock leaves the surround black.
  overlay.showRifleBody = false;
  frames(1);
  tris = drawn();
  // Neither colour may remain, which also shows that the stock from the frame before is not drawn
  // again.
  for (Vec2 p : stock) EXPECT_FALSE(shows(tris, p, reddish) || shows(tris, p, greenish));
  EXPECT_FALSE(overlay.rifleBodyColorAt(screen, stock.front()).has_value());
}

}  // namespace
}  // namespace rl::test
