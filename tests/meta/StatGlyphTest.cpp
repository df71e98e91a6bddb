// The stats' pictograms as the interface draws them: each stat has a shape of its own that
// stays inside its tile.
#include "RuntimeFixture.h"

#include "meta/StatGlyph.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <imgui.h>

#include <string>
#include <vector>

namespace rl::test {
namespace {

// Puts one 80 x 80 tile on a canvas, covering 200 to 280 across and 100 to 180 down. Tests set the
// glyph's stat, then call coverage() to see what was drawn.
class StatGlyphTest : public RuntimeFixture {
 protected:
  StatGlyphTest() {
    GameObject& canvas = rt().createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& tile = rt().createObject("Tile", &canvas.transform());
    tile.addComponent<RectTransform>().place({0, 0}, {200, 100}, {80, 80}, {0, 0});
    glyph = &tile.addComponent<StatGlyph>();
  }

  // Which points of a 24 x 24 grid over the tile (and a margin round it) are painted.
  std::vector<bool> coverage() {
    // A stat set just before shows up only once a frame has drawn it.
    frames(1);
    // ImGui calls act on the current context, so the interface's own must be selected before its
    // draw list is fetched.
    rt().system<UiSystem>().makeCurrent();
    const ImDrawList& list = *ImGui::GetBackgroundDrawList();
    std::vector<bool> hit;
    for (int gy = 0; gy < 24; ++gy)
      for (int gx = 0; gx < 24; ++gx) {
        // Samples sit at cell centres, about 4.17 px apart. Column 2 falls at 200.4 and column 21
        // at 279.6, the first and last inside the tile.
        const ImVec2 p{190.0f + 100.0f * (gx + 0.5f) / 24.0f, 90.0f + 100.0f * (gy + 0.5f) / 24.0f};
        bool covered = false;
        // Three indices make one triangle; the search stops at the first that covers the point.
        for (int i = 0; i + 2 < list.IdxBuffer.Size && !covered; i += 3) {
          const ImVec2 a = list.VtxBuffer[list.IdxBuffer[i]].pos, b = list.VtxBuffer[list.IdxBuffer[i + 1]].pos,
                       c = list.VtxBuffer[list.IdxBuffer[i + 2]].pos;
          // Cross product whose sign tells on which side of the line from u to v the point q lies.
          auto side = [](ImVec2 u, ImVec2 v, ImVec2 q) { return (v.x - u.x) * (q.y - u.y) - (q.x - u.x) * (v.y - u.y); };
          const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
          // A point is inside when the three signs are not mixed. This works for either winding,
          // and a point on an edge, with a zero, counts as covered.
          covered = !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
        }
        hit.push_back(covered);
      }
    return hit;
  }
  static int count(const std::vector<bool>& v) {
    int n = 0;
    for (bool b : v) n += b;
    return n;
  }

  StatGlyph* glyph = nullptr;
};

TEST_F(StatGlyphTest, EveryStatHasAShapeOfItsOwnInsideItsTile) {
  // The last name is unknown on purpose: it too must draw a visible shape, different from the
  // others.
  const std::vector<std::string> stats{"clipsize", "damage", "stability", "fire", "health", "no such stat"};
  std::vector<std::vector<bool>> shapes;
  for (const std::string& stat : stats) {
    glyph->stat = stat;
    shapes.push_back(coverage());
    const std::vector<bool>& s = shapes.back();
    SCOPED_TRACE(stat);
    // The grid reaches 10 px round the tile: nothing is painted there.
    for (int gy = 0; gy < 24; ++gy)
      for (int gx = 0; gx < 24; ++gx) {
        // Columns and rows 0, 1, 22 and 23 have their centres in the margin; column 1, for
        // example, is at 196.25.
        const bool outside = gx < 2 || gx > 21 || gy < 2 || gy > 21;
        if (outside) EXPECT_FALSE(s[static_cast<std::size_t>(gy * 24 + gx)]) << gx << "," << gy;
      }
    const int painted = count(s);
    // Integer division gives 28 and 288, so between 29 and 287 of the 576 points must be painted.
    EXPECT_GT(painted, 24 * 24 / 20) << "a shape to see";
    EXPECT_LT(painted, 24 * 24 / 2) << "a shape, not a slab";
  }
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      // Counts the points painted in one shape but not in the other.
      int differ = 0;
      for (std::size_t k = 0; k < shapes[i].size(); ++k) differ += shapes[i][k] != shapes[j][k];
      EXPECT_GT(differ, 20) << stats[i] << " and " << stats[j] << " look alike";
    }
}

}  // namespace
}  // namespace rl::test
