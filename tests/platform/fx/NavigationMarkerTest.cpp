/*
 * Checks that NavigationMarkerView places a HUD marker over each target it is given and removes it
 * when the target goes. Targets come from the view's list, from a provider function, or, with
 * neither set, from the NavigationMarker components in the scene. A frame has to run before
 * markers reflect a change. The camera sits at the origin looking along +z, so targets with
 * negative z are behind it. The last test covers the static list of woken markers on its own.
 */
#include "FxFixture.h"

#include "platform/core/Log.h"
#include "platform/fx/NavigationMarker.h"
#include "platform/fx/NavigationMarkerView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rl::test {
namespace {

class NavigationMarkerTest : public FxFixture {
 protected:
  NavigationMarkerTest() : camera(mainCamera()), canvas(hud()) {}
  NavigationMarkerView& view() {
    return rt().createObject("HudNavigation", &canvas.transform()).addComponent<NavigationMarkerView>();
  }
  // The name matters in the last test, which tells markers apart by their object's name.
  GameObject& enemy(const char* name, Vec3 at) {
    GameObject& o = rt().createObject(name);
    o.transform().setPosition(at);
    return o;
  }
  // Where the marker image is laid out on screen.
  Vec2 drawnAt(const NavigationMarkerView::Marker& m) { return rectOf(*m.object).center(); }
  Camera& camera;
  GameObject& canvas;
};

TEST_F(NavigationMarkerTest, VisibleTargetIsMarkedAtItsScreenPoint) {
  NavigationMarkerView& markers = view();
  GameObject& soldier = enemy("Soldier", {3, -2, 20});
  markers.targets.push_back(&soldier.transform());
  frames(1);
  const auto* m = markers.markerFor(soldier.transform());
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->onScreen);
  // The marker aims at the target's position plus the view's offset, so the expected point needs
  // the same offset.
  Vec3 expected = camera.worldToScreenPoint(soldier.transform().position() + markers.targetOffset);
  // Two stages are checked: the computed point closely, then the laid-out image with half a pixel
  // of slack.
  EXPECT_LT(glm::distance(m->screenPoint, Vec2(expected)), 0.01f);
  EXPECT_LT(glm::distance(drawnAt(*m), Vec2(expected)), 0.5f);
  EXPECT_FALSE(m->object->transform().child(0)->gameObject().activeSelf());  // no arrow

  // The soldier walks: the marker follows.
  soldier.transform().setPosition({-4, 0, 30});
  frames(1);
  expected = camera.worldToScreenPoint(soldier.transform().position() + markers.targetOffset);
  // Looked up again after the frame, so the test doesn't rely on the earlier pointer staying
  // valid.
  EXPECT_LT(glm::distance(drawnAt(*markers.markerFor(soldier.transform())), Vec2(expected)), 0.5f);
}

TEST_F(NavigationMarkerTest, OffScreenAndBehindTargetsArePinnedToTheEdgeOnTheirSide) {
  struct Case {
    const char* what;
    Vec3 at;
    int side;  // -1 left edge, +1 right edge
  };
  // The targets behind are the tricky ones. Perspective division by a negative depth mirrors x, so
  // a plain projection of (5, -2, -20) would land on the left although the target is to the right.
  const Case cases[] = {
      {"far right, ahead", {200, -2, 10}, +1},
      {"far left, ahead", {-200, -2, 10}, -1},
      {"behind, to the right", {5, -2, -20}, +1},
      {"behind, to the left", {-5, -2, -20}, -1},
  };
  NavigationMarkerView& markers = view();
  // The margin is in canvas units, and the scale factor turns it into the screen pixels that
  // drawnAt returns.
  const float inset = markers.edgeMargin * canvas.getComponent<Canvas>()->scaleFactor();
  for (const Case& c : cases) {
    GameObject& soldier = enemy(c.what, c.at);
    // Replaces the whole list, so the soldier destroyed in the previous case is no longer a target
    // when the next frame runs.
    markers.targets = {&soldier.transform()};
    frames(1);
    const auto* m = markers.markerFor(soldier.transform());
    ASSERT_NE(m, nullptr) << c.what;
    EXPECT_FALSE(m->onScreen) << c.what;
    Vec2 at = drawnAt(*m);
    float edgeX = c.side > 0 ? 1280.0f - inset : inset;
    EXPECT_NEAR(at.x, edgeX, 1.0f) << c.what;
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, 720.0f);
    // The angle is positive towards the right and negative towards the left, so multiplying by
    // side makes both cases positive.
    EXPECT_GT(m->arrowAngle * c.side, 0.0f) << c.what;  // the arrow points out on that side
    EXPECT_TRUE(m->object->transform().child(0)->gameObject().activeSelf()) << c.what;
    rt().destroy(soldier);
  }
}

TEST_F(NavigationMarkerTest, DestroyedOrSwitchedOffTargetsLoseTheirMarkers) {
  NavigationMarkerView& markers = view();  // no list: marks every switched-on NavigationMarker
  GameObject& a = enemy("A", {0, 0, 20});
  GameObject& b = enemy("B", {2, 0, 20});
  GameObject& c = enemy("C", {-2, 0, 20});
  a.addComponent<NavigationMarker>();
  auto& markB = b.addComponent<NavigationMarker>();
  c.addComponent<NavigationMarker>();
  frames(1);
  EXPECT_EQ(markers.markers().size(), 3u);
  EXPECT_EQ(markers.transform().childCount(), 3u);

  rt().destroy(a);
  markB.setEnabled(false);  // a dead soldier switches its marker off
  // Two frames let the removal reach the view's child objects as well as its list.
  frames(2);
  ASSERT_EQ(markers.markers().size(), 1u);
  EXPECT_EQ(markers.markers()[0].target.get(), &c.transform());
  EXPECT_EQ(markers.transform().childCount(), 1u);

  // A provider replaces the scene's markers.
  markers.provider = [&] { return std::vector<Transform*>{&b.transform(), nullptr}; };
  // B is marked although its own NavigationMarker is off, and C is dropped although its is on: the
  // provider's list alone decides. The null entry is skipped.
  frames(2);
  ASSERT_EQ(markers.markers().size(), 1u);
  EXPECT_EQ(markers.markers()[0].target.get(), &b.transform());
}

TEST_F(NavigationMarkerTest, NoCameraHidesMarkersAndSaysSo) {
  log::Capture capture;
  NavigationMarkerView& markers = view();
  GameObject& soldier = enemy("Soldier", {0, 0, 20});
  markers.targets.push_back(&soldier.transform());
  frames(1);
  EXPECT_EQ(markers.markers().size(), 1u);
  rt().destroy(camera.gameObject());
  frames(2);
  EXPECT_TRUE(markers.markers().empty());
  // Exactly one warning after two frames: the missing camera isn't reported again frame after
  // frame.
  EXPECT_EQ(capture.warnings().size(), 1u);
}

// The markers that have woken are known without a search of the scene: switched off or
// on, not before their object is first active, and gone once destroyed.
TEST_F(NavigationMarkerTest, WokenMarkersAreKnownOnOrOffUntilDestroyed) {
  auto names = [] {
    std::vector<std::string> out;
    for (NavigationMarker* m : NavigationMarker::awake()) out.push_back(m->gameObject().name());
    return out;
  };
  using Names = std::vector<std::string>;
  // The list is static and may already hold markers, so later checks look only at what was added
  // after this point.
  const Names before = names();
  GameObject& on = enemy("MarkedOn", {0, 0, 10});
  on.addComponent<NavigationMarker>();
  GameObject& off = enemy("MarkedOff", {1, 0, 10});
  off.addComponent<NavigationMarker>().setEnabled(false);
  GameObject& pooled = enemy("Pooled", {2, 0, 10});
  // Deactivated before the component is added, so the marker doesn't wake yet.
  pooled.setActive(false);
  pooled.addComponent<NavigationMarker>();
  frames(1);
  auto added = [&] {
    const Names all = names();
    // New markers are appended, so skipping the first before.size() names leaves the added ones.
    // The min() keeps the start within the list should it have become shorter.
    return Names(all.begin() + static_cast<std::ptrdiff_t>(std::min(before.size(), all.size())), all.end());
  };
  EXPECT_EQ(added(), (Names{"MarkedOn", "MarkedOff"}));
  pooled.setActive(true);
  // No frame in between: activating the object wakes its marker immediately.
  EXPECT_EQ(added(), (Names{"MarkedOn", "MarkedOff", "Pooled"}));
  rt().destroy(on);
  frames(1);
  EXPECT_EQ(added(), (Names{"MarkedOff", "Pooled"}));
}

}  // namespace
}  // namespace rl::test
