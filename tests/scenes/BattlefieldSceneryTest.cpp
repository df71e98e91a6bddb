// The battlefield beyond the fight on the real mission scene: the timed bombardment the
// tap to start sets going, and the cars driving their rounds in the scenery.
#include "MissionFixture.h"

#include "enemies/ShellDrop.h"
#include "enemies/explose_after_Some_time.h"
#include "enemies/moving_car_script.h"
#include "level/MissionMap.h"
#include "level/MissionTerrain.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/BombardmentPrefab.h"
#include "scenes/SceneryCars.h"

#include <algorithm>
#include <optional>

namespace rl::test {
namespace {

class BattlefieldSceneryTest : public MissionFixture {
 protected:
  explose_after_Some_time& bombardment() {
    explose_after_Some_time* b = starter().Bombardment.get();
    EXPECT_NE(b, nullptr) << "the mission has no bombardment";
    return *b;
  }
  std::vector<GameObject*> shells() {
    std::vector<GameObject*> out;
    for (GameObject* o : rt().allObjects())
      if (o->name() == kBombardmentShellPrefab && !o->destroyPending()) out.push_back(o);
    return out;
  }
  std::function<float(float, float)> ground() {
    if (!terrain_) {
      auto map = loadMissionMap(std::filesystem::path(RL_DATA_DIR) / "mission_map.json");
      EXPECT_TRUE(map.value) << "the map did not load";
      terrain_.emplace(map.value ? *map.value : MissionMap{});
    }
    return [this](float x, float z) { return terrain_->height(x, z); };
  }
  // A blast's light burning within a few metres of a point.
  bool blastLitNear(Vec3 at) {
    for (Light* l : rt().findObjectsOfType<Light>())
      if (l->enabled() && l->gameObject().activeInHierarchy() && glm::length(l->transform().position() - at) < 3.0f)
        return true;
    return false;
  }
  std::optional<MissionTerrain> terrain_;
};

TEST_F(BattlefieldSceneryTest, TheTapStartsAShellEveryTenSecondsFortyUnitsOverARandomPointAndItBurstsThere) {
  openMission(1);
  explose_after_Some_time& b = bombardment();
  ASSERT_FALSE(b.spawn.empty()) << "no points to shell";
  seconds(12.0);
  EXPECT_EQ(b.shellsSent(), 0) << "shells before the tap";

  tapToStart();
  seconds(9.9);
  EXPECT_EQ(b.shellsSent(), 0) << "the first shell came before ten seconds";
  // Frame by frame to the shell's first frame: it stands 40 over the point chosen.
  GameObject* shell = nullptr;
  for (int i = 0; i < 30 && !shell; ++i) {
    frames(1);
    if (!shells().empty()) shell = shells().front();
  }
  ASSERT_NE(shell, nullptr) << "no shell by 10.4 s";
  EXPECT_EQ(b.shellsSent(), 1);
  ASSERT_TRUE(b.env_point);
  EXPECT_TRUE(std::any_of(b.spawn.begin(), b.spawn.end(), [&](const Ref<Transform>& p) { return p == b.env_point; }));
  const Vec3 point = b.env_point->position();
  const Vec3 at = shell->transform().position();
  EXPECT_NEAR(at.x, point.x, 1e-3f);
  EXPECT_NEAR(at.z, point.z, 1e-3f);
  // It has had at most one frame of its fall.
  EXPECT_GT(at.y, point.y + 38.5f);
  EXPECT_LE(at.y, point.y + explose_after_Some_time::kDropHeight + 1e-3f);

  // It comes down and bursts at the point, lighting the blast there, and is gone.
  bool lit = false;
  for (int i = 0; i < 180 && !lit; ++i) {
    frames(1);
    lit = blastLitNear(point);
  }
  EXPECT_TRUE(lit) << "no blast at the point";
  EXPECT_TRUE(shells().empty());
  // Its column of earth and smoke rises there, seen from afar, and is gone in a while.
  GameObject* column = nullptr;
  for (GameObject* o : rt().allObjects())
    if (o->name() == kShellBurstPrefab && !o->destroyPending()) column = o;
  ASSERT_NE(column, nullptr) << "no column where it burst";
  const Ref<GameObject> columnRef(column);
  EXPECT_LT(glm::length(column->transform().position() - point), 1e-3f);
  std::size_t puffs = 0;
  for (ParticleSystem* p : column->getComponentsInChildren<ParticleSystem>()) puffs += p->particleCount();
  EXPECT_GE(puffs, 40u);

  // The cycle goes on: one more every ten seconds.
  seconds(10.0);
  EXPECT_EQ(b.shellsSent(), 2);
  EXPECT_FALSE(columnRef) << "the first column still stands";
  // A second start runs a second cycle beside the first.
  b.start_explode();
  seconds(10.0);
  EXPECT_EQ(b.cycles(), 2);
  EXPECT_EQ(b.shellsSent(), 4);
}

TEST_F(BattlefieldSceneryTest, ABombardmentWithoutPointsOrPrefabFiresNothing) {
  openMission(1);
  explose_after_Some_time& b = bombardment();
  tapToStart();
  struct Case {
    const char* what;
    bool keepPoints;
    std::string prefab;
  };
  const std::vector<Case> cases = {{"no points", false, kBombardmentShellPrefab}, {"no prefab", true, "no_such_shell"}};
  const auto points = b.spawn;
  for (const Case& c : cases) {
    b.spawn = c.keepPoints ? points : std::vector<Ref<Transform>>{};
    b.exp = c.prefab;
    const int before = b.shellsSent();
    seconds(10.5);
    EXPECT_EQ(b.shellsSent(), before) << c.what;
    EXPECT_TRUE(shells().empty()) << c.what;
  }
  // Given its points and prefab back, the same cycle shells again.
  b.spawn = points;
  b.exp = kBombardmentShellPrefab;
  const int before = b.shellsSent();
  seconds(10.0);
  EXPECT_EQ(b.shellsSent(), before + 1);
}

// The route is taken A, B, C, then back C, B, A and on again, each end twice in a row;
// the car reaches each waypoint before it turns to the next, riding on the ground and
// facing where it goes.
TEST_F(BattlefieldSceneryTest, ACarTakesItsWaypointsInOrderAndRunsTheRouteBackAndForth) {
  openMission(1);
  tapToStart();
  GameObject& car = buildSceneryCar(rt(), "TestCar", {1, 1, 0, 1}, {{-40, 0, -60}, {-10, 0, -62}, {10, 0, -48}}, ground());
  moving_car_script& script = *car.getComponent<moving_car_script>();
  const std::vector<Ref<Transform>> route = script.position;  // A, B, C before any reversal
  std::vector<Transform*> arrivals;
  float maxOffGround = 0.0f, worstFacing = 1.0f;
  bool wasPaused = false;
  Transform* lastTarget = nullptr;
  for (int f = 0; f < 60 * 40 && arrivals.size() < 9; ++f) {
    frames(1);
    const Vec3 at = car.transform().position();
    Transform* target = script.target_transform.get();
    if (script.stop_for_seconds && !wasPaused) {
      arrivals.push_back(target);
      EXPECT_LE(glm::length(at - target->position()), moving_car_script::kArrivedWithin + 1e-4f);
    }
    wasPaused = script.stop_for_seconds;
    maxOffGround = std::max(maxOffGround, std::abs(at.y - ground()(at.x, at.z)));
    // It turns to a new waypoint on the frame after it takes it.
    const bool turning = target != lastTarget;
    lastTarget = target;
    const Vec3 to = target->position() - at;
    if (glm::length(to) > 1.0f && !turning)
      worstFacing = std::min(worstFacing, glm::dot(glm::normalize(to), car.transform().forward()));
  }
  Transform* a = route[0].get();
  Transform* b = route[1].get();
  Transform* c = route[2].get();
  EXPECT_EQ(arrivals, (std::vector<Transform*>{a, b, c, c, b, a, a, b, c}));
  EXPECT_LT(maxOffGround, 0.05f) << "the car left the ground";
  EXPECT_GT(worstFacing, 0.99f) << "the car did not face its waypoint";
}

TEST_F(BattlefieldSceneryTest, TheMissionsCarsDriveOnTheGroundAndABadRouteLeavesACarStanding) {
  openMission(1);
  tapToStart();
  std::vector<GameObject*> cars;
  for (GameObject* o : rt().allObjects())
    if (o->name() == "SceneryCar") cars.push_back(o);
  ASSERT_EQ(cars.size(), 2u);
  std::vector<Vec3> start;
  for (GameObject* c : cars) start.push_back(c->transform().position());
  // A car with no waypoints, one with a single one, one told to start past its route's end.
  GameObject& none = buildSceneryCar(rt(), "NoRoute", {1, 1, 1, 1}, {});
  GameObject& one = buildSceneryCar(rt(), "OnePoint", {1, 1, 1, 1}, {{5, 2, 5}});
  GameObject& past = buildSceneryCar(rt(), "PastTheEnd", {1, 1, 1, 1}, {{-5, 2, 5}, {-5, 2, 25}});
  past.getComponent<moving_car_script>()->i = 7;
  seconds(10.0);
  for (std::size_t k = 0; k < cars.size(); ++k) {
    const Vec3 at = cars[k]->transform().position();
    EXPECT_GT(cars[k]->getComponent<CarCruise>()->travelled(), 60.0f) << "car " << k;
    EXPECT_GT(glm::length(at - start[k]), 10.0f) << "car " << k;
    EXPECT_NEAR(at.y, ground()(at.x, at.z), 0.05f) << "car " << k;
  }
  EXPECT_EQ(none.transform().position(), Vec3(0.0f));
  EXPECT_NEAR(glm::length(one.transform().position() - Vec3(5, 2, 5)), 0.0f, 1e-4f);
  EXPECT_GT(past.getComponent<CarCruise>()->travelled(), 15.0f) << "a start index past the end was not mended";
}

}  // namespace
}  // namespace rl::test
