// Where the mission's HUD sits: nothing over the rifle model, the score clear of the
// health bar however the window is shaped, the key hints clear of the scope's circle, and
// the fighting HUD away while the death replay flies.
#include "MissionFixture.h"

#include "hud/ScopeOverlay.h"
#include "hud/SubtitleBar.h"
#include "platform/core/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"

namespace rl::test {
namespace {

class MissionHudLayoutTest : public MissionFixture {
 protected:
  // The window size is static and outlives a test, so it goes back to 1280x720 here, even after a
  // failed assertion.
  void TearDown() override {
    Screen::width = 1280;
    Screen::height = 720;
    MissionFixture::TearDown();
  }
  // Strict comparisons on both axes, so rects that merely touch are apart: one ending at x 100 and
  // one starting at 100 do not overlap.
  static bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
  // The screen rect of an active object; an empty one (and a failure) when it is not up.
  ScreenRect rectOf(const char* name) {
    GameObject* o = rt().find(name);
    // Not an ASSERT, because that returns without a value and this method must return a rect.
    EXPECT_NE(o, nullptr) << name << " is not on screen";
    return o ? screenRectOf(*o) : ScreenRect{};
  }
};

TEST_F(MissionHudLayoutTest, TheScoreStaysClearOfTheHealthBarInWideAndTallWindows) {
  // Mode 0 shows the kill counter and mode 1 the team score, so each case names the one to
  // measure.
  const struct {
    int width, height, mode;
    const char* score;
  } cases[] = {{1280, 720, 0, "KillCounter"}, {1280, 720, 1, "TeamScore"}, {720, 1280, 0, "KillCounter"},
               {720, 1280, 1, "TeamScore"},   {600, 1000, 1, "TeamScore"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.score);
    // The size is set before the mission opens, so the HUD is built and laid out for this window.
    Screen::width = c.width;
    Screen::height = c.height;
    openMission(1, c.mode);
    // Taps the middle of this window, 360,640 when it is 720x1280.
    rt().system<EventSystem>().tap({c.width / 2.0f, c.height / 2.0f});
    frames(3);
    const ScreenRect score = rectOf(c.score), vitals = rectOf("Vitals");
    EXPECT_FALSE(overlap(score, vitals)) << "score " << score.min.x << "," << score.min.y << " - " << score.max.x
                                         << "," << score.max.y << " over vitals " << vitals.max.x << ","
                                         << vitals.max.y;
    EXPECT_GE(score.min.y, 0.0f);
    EXPECT_LE(score.max.y, static_cast<float>(c.height));
  }
}

TEST_F(MissionHudLayoutTest, TheAmmunitionBoxIsNotOverTheRifleModel) {
  openMission(1);
  tapToStart();
  frames(30);
  GameObject* weaponObject = rack().currentObject();
  ASSERT_NE(weaponObject, nullptr);
  // The rifle is projected through the weapon camera, not the main one; with no such object the
  // pointer is null and the next line ends the test.
  Camera* weaponCamera = body().weaponCamera ? body().weaponCamera->getComponent<Camera>() : nullptr;
  ASSERT_NE(weaponCamera, nullptr);
  const ScreenRect ammo = rectOf("AmmoReadout");
  int points = 0, inside = 0;
  for (MeshRenderer* r : weaponObject->getComponentsInChildren<MeshRenderer>()) {
    if (!r->mesh || !r->isActiveAndEnabled()) continue;
    for (const Vertex& v : r->mesh->vertices()) {
      // From the mesh's own space to the world, then to the screen, where it can be compared with
      // the box.
      const Vec3 s = weaponCamera->worldToScreenPoint(r->transform().transformPoint(v.position));
      // A point at or behind the camera has no meaningful place on the screen, so it is neither
      // counted nor tested.
      if (s.z <= 0.0f) continue;
      ++points;
      if (s.x > ammo.min.x && s.x < ammo.max.x && s.y > ammo.min.y && s.y < ammo.max.y) ++inside;
    }
  }
  // Without this the check below would pass with nothing drawn at all.
  ASSERT_GT(points, 100) << "no rifle model in view";
  EXPECT_EQ(inside, 0) << inside << " of the rifle's " << points << " points are under the ammunition box";
}

TEST_F(MissionHudLayoutTest, TheConsumablesTheAmmunitionBoxAndTheSubtitleKeepApartInWideAndTallWindows) {
  for (auto [width, height] : {std::pair{1280, 720}, {1024, 768}, {720, 1280}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Screen::width = width;
    Screen::height = height;
    openMission(1);
    rt().system<EventSystem>().tap({width / 2.0f, height / 2.0f});
    frames(3);
    // Put up by hand, so its plate is there to be measured whatever the mission is saying.
    rt().findObjectOfType<SubtitleBar>()->show("Contact! We've been spotted!", 5.0);
    frames(1);
    const char* names[] = {"MedKitButton", "AirStrikeButton", "ShieldButton", "AmmoReadout", "SubtitlePlate"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
      const ScreenRect a = rectOf(names[i]);
      EXPECT_GE(a.min.x, 0.0f) << names[i];
      EXPECT_LE(a.max.y, static_cast<float>(height)) << names[i];
      // Starting at i + 1 takes each pair once: five names make ten pairs.
      for (std::size_t j = i + 1; j < std::size(names); ++j)
        EXPECT_FALSE(overlap(a, rectOf(names[j]))) << names[i] << " over " << names[j];
    }
  }
}

// With keys and a mouse the strip of key hints stands right of the view; the scope's
// circle reaches over there, so the strip gives way while the scope is up and comes back
// when it goes down.
TEST_F(MissionHudLayoutTest, TheKeyHintsKeepClearOfTheScopesCircle) {
  for (auto [width, height] : {std::pair{1280, 720}, {1024, 768}, {1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Screen::width = width;
    Screen::height = height;
    openMission(1);
    tapToStart();
    frames(30);
    ASSERT_NE(rt().find("ControlHints"), nullptr) << "a desktop starts on its keyboard: the strip is up";

    // Fire2 toggles the zoom; the same press further down takes the scope away again.
    press("Fire2");
    frames(20);  // the scope panel opens a moment after the zoom
    ASSERT_TRUE(body().zoomed);
    GameObject* overlay = rt().find("ScopeOverlay");
    ASSERT_NE(overlay, nullptr) << "the scope did not open";
    // The opening is worked out inside the overlay's screen rect, so circle and strip share the
    // same coordinates.
    const ScopeOverlay::Circle circle = overlay->getComponent<ScopeOverlay>()->openingIn(screenRectOf(*overlay));
    ASSERT_GT(circle.radius, 100.0f);
    // Either outcome is accepted: the strip is gone, or it is up and wholly outside the circle.
    if (GameObject* strip = rt().find("ControlHints")) {
      const ScreenRect r = screenRectOf(*strip);
      // Clamping the centre to the rect gives the strip's nearest point. With the centre at
      // 640,360 and a strip from 900,100 to 1200,300 that is 900,300, about 267 away: clear of a
      // radius of 250 but not of 280. A centre inside the strip gives distance 0 and fails.
      const Vec2 nearest = glm::clamp(circle.centre, r.min, r.max);
      EXPECT_GT(glm::distance(nearest, circle.centre), circle.radius)
          << "the strip " << r.min.x << "," << r.min.y << " - " << r.max.x << "," << r.max.y
          << " is over the scope's circle";
    }

    // A press sooner than that would be ignored and leave the scope up.
    seconds(0.6);  // the scope toggles at most every half second
    press("Fire2");
    frames(3);
    ASSERT_FALSE(body().zoomed);
    EXPECT_NE(rt().find("ControlHints"), nullptr) << "the strip did not come back with the scope down";
  }
}

TEST_F(MissionHudLayoutTest, TheFightingHudIsAwayWhileTheDeathReplayFlies) {
  openMission(4);
  tapToStart();
  frames(10);
  ASSERT_NE(rt().find("Vitals"), nullptr);
  GameObject* shooter = nullptr;
  // Keeps the first active soldier; his position serves as the source of the fatal damage.
  for (const auto& e : waves().EnemySpawned)
    if (e && e->activeInHierarchy() && !shooter) shooter = e.get();
  ASSERT_NE(shooter, nullptr);
  body().ApplyDamage(10000.0f, shooter->transform().position());
  frames(2);
  ASSERT_TRUE(rt().findObjectOfType<GameManager>()->AllowMoveDeathCam) << "no replay";
  // A lookup by name passes over inactive objects, so null means the part is down, whether hidden
  // or removed.
  for (const char* name : {"Vitals", "GamePLayUiCanvas", "KillCounter", "EnemyMarkers"})
    EXPECT_EQ(rt().find(name), nullptr) << name << " is up during the replay";
  // Runs until the replay ends or 600 frames pass, then leaves 2.5 seconds for the respawn before
  // the player must be alive.
  for (int i = 0; i < 600 && rt().findObjectOfType<GameManager>()->AllowMoveDeathCam; ++i) frames(1);
  seconds(2.5);
  ASSERT_FALSE(body().isDead());
  EXPECT_NE(rt().find("Vitals"), nullptr) << "the vitals did not come back after the respawn";
}

}  // namespace
}  // namespace rl::test
