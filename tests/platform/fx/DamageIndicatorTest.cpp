/*
 * Registers hits from known world positions and checks where the arcs of a DamageIndicator land on
 * the 1280×720 screen, how they fade and when they are dropped. A hit goes in through registerHit,
 * a frame lays out its arc, and the helpers then read the arc's pips back from the hierarchy. One
 * test reads ImGui's vertices instead, to check what is really drawn. Tests that need a view
 * direction create the main camera themselves.
 */
#include "FxFixture.h"

#include "platform/core/Log.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/ui/Image.h"

#include <imgui.h>

#include <cmath>

namespace rl::test {
namespace {

class DamageIndicatorTest : public FxFixture {
 protected:
  DamageIndicatorTest() : canvas(hud()) {}
  DamageIndicator& indicator() {
    GameObject& o = rt().createObject("DamageIndicator", &canvas.transform());
    return o.addComponent<DamageIndicator>();
  }
  // Centre of the arc's pips on screen, relative to the screen centre.
  Vec2 arcCentre(const DamageIndicator::Hit& hit) {
    Vec2 sum(0.0f);
    int n = 0;
    // The arc object is the parent of the pips, so their average position stands for the arc.
    for (Transform* pip : hit.arc->transform().children()) {
      sum += rectOf(pip->gameObject()).center();
      ++n;
    }
    // Half of 1280×720 is subtracted, so negative x is left and negative y is up. The max() keeps
    // an arc without pips from dividing by zero.
    return sum / static_cast<float>(std::max(n, 1)) - Vec2(640.0f, 360.0f);
  }
  float alphaOf(const DamageIndicator::Hit& hit) {
    return hit.arc->transform().child(0)->gameObject().getComponent<Image>()->color.a;
  }
  GameObject& canvas;
};

TEST_F(DamageIndicatorTest, ArcSitsOnTheSideOfTheShooterRelativeToTheViewYaw) {
  struct Case {
    float cameraYaw;
    Vec3 source;
    int side;  // -1 left, +1 right, 0 ahead/behind
    float bearing;
  };
  // Bearing is the source's direction minus the view yaw. At yaw 90 the camera looks along +x, so
  // a source on +z lies to its left, at -90.
  const Case cases[] = {
      {0.0f, {-10, 0, 0}, -1, -90.0f},  {0.0f, {10, 0, 0}, +1, 90.0f},
      {0.0f, {0, 5, 20}, 0, 0.0f},      {90.0f, {0, 0, 10}, -1, -90.0f},
      {90.0f, {0, 0, -10}, +1, 90.0f},  {180.0f, {0, 0, 10}, 0, 180.0f},
  };
  for (const Case& c : cases) {
    Camera& cam = mainCamera({0, 1.7f, 0}, {20.0f, c.cameraYaw, 0});  // pitch must not matter
    DamageIndicator& ind = indicator();
    ind.registerHit(c.source);
    frames(1);
    ASSERT_EQ(ind.shownCount(), 1u);
    const auto& hit = ind.hits()[0];
    // Compared as a wrapped difference, so 180 and -180 count as the same bearing.
    EXPECT_NEAR(std::abs(deltaAngle(hit.angle, c.bearing)), 0.0f, 0.5f) << "yaw " << c.cameraYaw;
    Vec2 at = arcCentre(hit);
    if (c.side != 0) {
      EXPECT_GT(at.x * c.side, 100.0f) << "yaw " << c.cameraYaw;
      EXPECT_LT(std::abs(at.y), 20.0f);
    } else {
      EXPECT_LT(std::abs(at.x), 20.0f);
      EXPECT_GT(at.y * (c.bearing == 0.0f ? -1.0f : 1.0f), 100.0f);  // ahead = up, behind = down
    }
    // The arc turns by the negated bearing, wrapped into 0 to 360: -90 gives 450, then 90, while
    // 90 gives 270.
    EXPECT_NEAR(hit.arc->transform().localEulerAngles().z, std::fmod(360.0f - c.bearing, 360.0f), 0.5f);
    // Both go before the next case, so that mainCamera() leaves a single tagged camera in the
    // scene.
    rt().destroy(ind.gameObject());
    rt().destroy(cam.gameObject());
    frames(1);
  }
}

TEST_F(DamageIndicatorTest, ArcFollowsTheViewAndFadesOutInAboutASecond) {
  Camera& cam = mainCamera();
  DamageIndicator& ind = indicator();
  ind.registerHit({-10, 0, 0});
  frames(1);
  float startAlpha = alphaOf(ind.hits()[0]);
  EXPECT_LT(arcCentre(ind.hits()[0]).x, -100.0f);

  // The player turns to face the shooter: the arc moves to the top.
  cam.transform().setEulerAngles({0, -90, 0});
  seconds(0.5);
  ASSERT_EQ(ind.shownCount(), 1u);
  EXPECT_LT(arcCentre(ind.hits()[0]).y, -100.0f);
  EXPECT_LT(alphaOf(ind.hits()[0]), startAlpha);

  // The hit entry is about to disappear, so a Ref is kept to see whether the arc object itself is
  // destroyed.
  Ref<GameObject> arc = ind.hits()[0].arc;
  seconds(0.6);
  EXPECT_EQ(ind.shownCount(), 0u);
  frames(1);
  EXPECT_FALSE(arc);
}

// What the interface actually drew: the red vertices' mean position and count.
TEST_F(DamageIndicatorTest, TheArcIsDrawnInRedOnTheShootersSide) {
  mainCamera();
  DamageIndicator& ind = indicator();
  auto redVertices = [&](float& meanX) {
    // The UI's ImGui context has to be current before its background draw list is fetched.
    rt().system<UiSystem>().makeCurrent();
    const ImDrawList& list = *ImGui::GetBackgroundDrawList();
    int n = 0;
    meanX = 0.0f;
    for (const ImDrawVert& v : list.VtxBuffer) {
      ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
      if (c.x > 0.8f && c.y < 0.2f && c.w > 0.05f) {
        meanX += v.pos.x;
        ++n;
      }
    }
    if (n) meanX /= n;
    return n;
  };
  float meanX = 0.0f;
  frames(1);
  EXPECT_EQ(redVertices(meanX), 0);
  ind.registerHit({50, 0, 1});
  frames(1);
  EXPECT_GT(redVertices(meanX), 0);
  EXPECT_GT(meanX, 640.0f + 100.0f);
  seconds(1.1);
  EXPECT_EQ(redVertices(meanX), 0);
}

TEST_F(DamageIndicatorTest, OneArcPerRecentHitUpToTheLimit) {
  mainCamera();
  DamageIndicator& ind = indicator();
  ind.maxShown = 3;
  // Sources have x from 0 to 4. With room for three, the two oldest are dropped and the list
  // starts at x = 2.
  for (int i = 0; i < 5; ++i) ind.registerHit({float(i), 0, 10});
  EXPECT_EQ(ind.shownCount(), 3u);
  EXPECT_EQ(ind.hits().front().source.x, 2.0f);
  frames(1);
  EXPECT_EQ(canvas.transform().child(0)->childCount(), 3u);
}

TEST_F(DamageIndicatorTest, HidingTheHudClearsArcsAndHitsWhileHiddenAreNotKept) {
  mainCamera();
  DamageIndicator& ind = indicator();
  ind.registerHit({10, 0, 0});
  frames(1);
  canvas.setActive(false);
  // Checked before a frame runs: deactivating the canvas clears the hits at once.
  EXPECT_EQ(ind.shownCount(), 0u);
  ind.registerHit({-10, 0, 0});
  frames(1);
  canvas.setActive(true);
  frames(1);
  EXPECT_EQ(ind.shownCount(), 0u);
  EXPECT_EQ(ind.transform().childCount(), 0u);
}

TEST_F(DamageIndicatorTest, BadSourceOrNoCameraDoesNotBreakIt) {
  log::Capture capture;
  DamageIndicator& ind = indicator();
  ind.registerHit({0, 0, 10});  // no camera yet: shown ahead
  ind.registerHit({NAN, 0, 0});
  frames(1);
  EXPECT_EQ(ind.shownCount(), 1u);
  // Angle 0 means straight ahead, the fallback when there is no view to measure from.
  EXPECT_EQ(ind.hits()[0].angle, 0.0f);
  EXPECT_GE(capture.warnings().size(), 2u);
}

}  // namespace
}  // namespace rl::test
