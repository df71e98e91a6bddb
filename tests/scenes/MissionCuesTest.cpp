// Where the fight is, headless: a soldier who shoots the player makes the damage
// indicator point at him and the edges glow red; a spotted soldier's marker sits on his
// head as the camera projects it; a landed round shows the hit marker and a kill the kill
// marker.
#include "MissionFixture.h"

#include "combat/CharacterDamage.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/fx/NavigationMarker.h"
#include "platform/fx/NavigationMarkerView.h"
#include "platform/fx/PainOverlay.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace rl::test {
namespace {

// Fights mission 1 in the headless runtime for three separate tests; the helpers look things up
// again on each call, so nothing is held from one frame to the next.
class MissionCuesTest : public MissionFixture {
 protected:
  // The fixture's own set-up runs first, then the mission is opened, tapped past its start and
  // given a second to run, so a test body begins in play.
  void SetUp() override {
    MissionFixture::SetUp();
    openMission(1);
    tapToStart();
    seconds(1.0);
  }

  DamageIndicator& indicator() { return *rt().findObjectOfType<DamageIndicator>(); }
  NavigationMarkerView& markers() { return *rt().findObjectOfType<NavigationMarkerView>(); }
  // Null when the soldier has no marker; nearestSoldierTo skips him for that.
  NavigationMarker* markerOf(GameObject& soldier) {
    return soldier.getComponentInChildren<NavigationMarker>(true);
  }
  // Measures from each marker's marked point and not from the soldier's feet. Empty slots,
  // inactive soldiers and those without a marker are passed over, the strict comparison keeps the
  // earlier of two equals, and null comes back when nobody qualifies.
  GameObject* nearestSoldierTo(const Vec3& p) {
    GameObject* best = nullptr;
    float d = 1e30f;
    for (const auto& e : waves().EnemySpawned)
      if (e && e->activeInHierarchy())
        if (NavigationMarker* m = markerOf(*e)) {
          float here = glm::length(m->markedPoint() - p);
          if (here < d) d = here, best = e.get();
        }
    return best;
  }
  // Takes the first in spawn order whose agent is enabled, not the nearest. Null means nobody yet,
  // so callers step frames and ask again.
  GameObject* firstStanding() {
    for (const auto& e : waves().EnemySpawned)
      if (e && e->activeInHierarchy())
        if (auto* a = e->getComponent<NpcAgent>(); a && a->enabled()) return e.get();
    return nullptr;
  }
};

TEST_F(MissionCuesTest, AShooterIsShownWhereHeIsAndTheEdgesGlow) {
  // Stand still and let them shoot: the first hit that lands.
  int waited = 0;
  // 60 * 90 is 5400 frames, the 90 seconds named in the message below at 60 frames a second.
  while (indicator().hits().empty() && waited < 60 * 90) {
    frames(1);
    ++waited;
  }
  ASSERT_FALSE(indicator().hits().empty()) << "nobody hit the player in 90 s";
  // A copy, because the list of hits belongs to the indicator and frames still run below.
  const DamageIndicator::Hit hit = indicator().hits().back();
  GameObject* shooter = nearestSoldierTo(hit.source);
  ASSERT_NE(shooter, nullptr);
  // Some soldier is always nearest, however far off, so this bound is what ties the hit to him
  // before his bearing is used.
  ASSERT_LT(glm::length(markerOf(*shooter)->markedPoint() - hit.source), 4.0f)
      << "the hit did not come from a soldier";

  // His bearing from the view, worked out here from the camera's forward and right.
  const Transform& eye = Camera::main()->transform();
  Vec3 to = shooter->transform().position() - eye.position();
  Vec3 forward = eye.forward(), right = eye.right();
  // Height is dropped from all three before they are normalised, so neither the camera's pitch nor
  // a slope changes the bearing.
  to.y = forward.y = right.y = 0.0f;
  // Right over forward gives 0 straight ahead, 90 to the right, -90 to the left. A soldier 3 to
  // the right and 3 ahead is at 45.
  const float bearing =
      glm::degrees(std::atan2(glm::dot(to, glm::normalize(right)), glm::dot(to, glm::normalize(forward))));
  // Brings the difference to the short way round, as the two angles may be written a turn apart:
  // 350 against -5 differs by 355, which becomes 5.
  float diff = std::fmod(std::fabs(hit.angle - bearing), 360.0f);
  if (diff > 180.0f) diff = 360.0f - diff;
  EXPECT_LT(diff, 20.0f) << "the arc points at " << hit.angle << " degrees, he is at " << bearing;
  // The arc is drawn on that side of the ring.
  ASSERT_TRUE(hit.arc);
  EXPECT_TRUE(hit.arc->activeInHierarchy());

  EXPECT_GT(rt().findObjectOfType<PainOverlay>()->strength(), 0.0f) << "no red at the edges";
  frames(1);
  EXPECT_TRUE(markerOf(*shooter)->enabled()) << "the soldier who fired was not picked out";
}

TEST_F(MissionCuesTest, ASpottedSoldiersMarkerSitsOnHisHead) {
  GameObject* soldier = firstStanding();
  // Up to 600 frames for somebody to stand; with a soldier already up the loop does not run.
  for (int i = 0; i < 600 && !soldier; ++i) {
    frames(1);
    soldier = firstStanding();
  }
  ASSERT_NE(soldier, nullptr);
  NavigationMarker* marker = markerOf(*soldier);
  ASSERT_NE(marker, nullptr) << "an enemy carries a marker";
  aimAt(*soldier, 1.6f);
  ASSERT_TRUE(marker->enabled()) << "in full view and not spotted";
  frames(1);
  const NavigationMarkerView::Marker* shown = markers().markerFor(marker->transform());
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->object);
  EXPECT_TRUE(shown->onScreen);
  // Projected after the same frame that placed the ring, so both positions belong to one camera
  // pose and 3 pixels are enough slack.
  const Vec3 head = Camera::main()->worldToScreenPoint(marker->transform().position());
  // Where the ring is drawn, from the interface's own layout.
  const Vec2 drawn = screenRectOf(*shown->object).center();
  EXPECT_NEAR(drawn.x, head.x, 3.0f);
  EXPECT_NEAR(drawn.y, head.y, 3.0f);
}

TEST_F(MissionCuesTest, ALandedRoundShowsTheHitMarkerAndAKillTheKillMarker) {
  GameObject* soldier = firstStanding();
  for (int i = 0; i < 600 && !soldier; ++i) {
    frames(1);
    soldier = firstStanding();
  }
  ASSERT_NE(soldier, nullptr);
  GameObject* hitMarker = nullptr;
  GameObject* killMarker = nullptr;
  // Goes through the whole object list because both markers start inactive, and a lookup by name
  // does not find inactive objects.
  for (GameObject* o : rt().allObjects()) {
    if (o->name() == "HitMarker") hitMarker = o;
    if (o->name() == "KillMarker") killMarker = o;
  }
  ASSERT_NE(hitMarker, nullptr);
  ASSERT_NE(killMarker, nullptr);
  EXPECT_FALSE(hitMarker->activeSelf());
  EXPECT_FALSE(killMarker->activeSelf());
  // The count is static, so the test compares with its value here and does not expect zero.
  const int kills = GameManager::soldier_killed;
  bool sawHit = false, sawKill = false;
  // Looks after every single frame and keeps what it saw, so a marker that comes and goes in the
  // middle of a wait is still counted.
  auto watch = [&](int n) {
    for (int i = 0; i < n; ++i) {
      frames(1);
      sawHit = sawHit || hitMarker->activeSelf();
      sawKill = sawKill || killMarker->activeSelf();
    }
  };
  for (int attempt = 0; attempt < 4 && GameManager::soldier_killed == kills; ++attempt) {
    aimAt(*soldier, 1.3f);
    body().setZoomed(true);
    seconds(0.6);
    // Aimed again because the soldier can move during the 0.6 seconds of zooming in.
    aimAt(*soldier, 1.3f);
    // The loop goes on only while the kill count is unchanged, so a kill marker seen by now would
    // have come without a kill.
    EXPECT_FALSE(sawKill) << "a kill marker before any kill";
    input().pressVirtualButton("Fire1");
    watch(2);
    input().releaseVirtualButton("Fire1");
    // Waits out the weapon's fire rate and a little more before the next attempt: a rate of 1.5
    // gives 1.8 seconds, about 108 frames.
    watch(static_cast<int>((weapon().fireRate + 0.3f) * 60.0f));
    // Keeps watching while the golden bullet flag is up, for 1800 frames at most, so that shot
    // ends before the kill count is read again.
    for (int i = 0; i < 60 * 30 && Bullet::is_golden_bullet; ++i) watch(1);
    watch(10);
  }
  EXPECT_TRUE(sawHit) << "the hit marker never showed";
  ASSERT_GT(GameManager::soldier_killed, kills) << "four aimed shots did not kill";
  EXPECT_TRUE(sawKill) << "the kill marker never showed";
  seconds(1.0);
  EXPECT_FALSE(killMarker->activeSelf()) << "the kill marker stays up";
  EXPECT_FALSE(hitMarker->activeSelf()) << "the hit marker stays up";
}

}  // namespace
}  // namespace rl::test
