/*
 * Checks that the mission map built from the real data folder agrees with the tables it came from,
 * and that damaged data still gives a usable scene. The fixture loads the tables before each test;
 * buildMapScene then turns them into terrain, buildings and point objects, which the tests compare
 * with the same tables. Ground and roofs are probed with rays, and the preview scene is loaded
 * separately to test its nav mesh, camera and soldiers. The last test feeds that preview
 * incomplete or unreadable files and looks at the log and at what is left on stage.
 */
#include "RuntimeFixture.h"

#include "level/GameTables.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"
#include "scenes/MapPreviewScene.h"
#include "scenes/MissionMapBuilder.h"
#include "scenes/MissionMapPoints.h"

#include <filesystem>
#include <fstream>

namespace rl::test {
namespace {

// Tables and scene objects built once per test from the real data folder.
class MissionMapTest : public RuntimeFixture {
 protected:
  // A failed load ends the test here, with the first fault as the message, so test bodies can use
  // tables_ without checking it.
  void SetUp() override {
    RuntimeFixture::SetUp();
    auto loaded = loadGameTables(RL_DATA_DIR);
    ASSERT_TRUE(loaded.ok()) << (loaded.faults.empty() ? "" : loaded.faults.front());
    tables_ = std::move(loaded.value);
  }

  // The builder passed to the scene fills roots_ and points_, so both are empty until this has
  // run. It reads the tables through this fixture and needs them loaded.
  void buildMapScene() {
    rt().registerScene("map", [this](Runtime& r) {
      roots_ = buildMissionMap(r, *tables_);
      points_ = buildMissionPoints(r, tables_->environments);
    });
    rt().loadScene("map");
    frames(2);
  }

  const MissionTerrain& terrain() const { return tables_->terrain; }

  std::optional<GameTables> tables_;
  MissionMapRoots roots_;
  MissionPointObjects points_;
};

// Each object of the list sits at its table point (x, z exact; y on the ground) and faces its yaw.
void expectParallel(const MissionTerrain& terrain, const std::vector<PointData>& table, const PointObjects& objects,
                    const std::string& what, bool airborne = false) {
  ASSERT_EQ(objects.size(), table.size()) << what;
  for (std::size_t i = 0; i < table.size(); ++i) {
    ASSERT_TRUE(objects[i]) << what << " " << i;
    Vec3 p = objects[i]->position();
    EXPECT_NEAR(p.x, table[i].position.x, 1e-3f) << what << " " << i;
    EXPECT_NEAR(p.z, table[i].position.z, 1e-3f) << what << " " << i;
    // The height is checked twice: against the table here, and against the terrain below, so a
    // table row that no longer fits the ground fails too.
    EXPECT_NEAR(p.y, table[i].position.y, 1e-3f) << what << " " << i;
    // Flying points must be more than 5 above the ground; the others must lie within 0.5 of it.
    if (airborne) EXPECT_GT(p.y, terrain.height(p.x, p.z) + 5.0f) << what << " " << i << " flies too low";
    else EXPECT_NEAR(p.y, terrain.height(p.x, p.z), 0.5f) << what << " " << i << " floats or is buried";
    // The wanted facing is +Z turned by the table's angles. A dot product above 0.999 allows about
    // 2.5 degrees between the two.
    Vec3 f = objects[i]->forward(), want = eulerToQuat(table[i].euler) * Vec3(0, 0, 1);
    EXPECT_GT(glm::dot(f, want), 0.999f) << what << " " << i << " faces the wrong way";
  }
}

TEST_F(MissionMapTest, EveryPointObjectStandsOnTheGroundParallelToItsTable) {
  buildMapScene();
  const EnvironmentTables& e = tables_->environments;
  ASSERT_EQ(points_.environments.size(), e.EnvironmentsSPawningpoints.size());
  // The loop below would pass without checking anything if there were no environments.
  ASSERT_FALSE(points_.environments.empty());
  for (std::size_t i = 0; i < e.EnvironmentsSPawningpoints.size(); ++i) {
    const Env& env = e.EnvironmentsSPawningpoints[i];
    const EnvironmentObjects& o = points_.environments[i];
    ASSERT_TRUE(o.root);
    EXPECT_EQ(o.root->gameObject().name(), e.Environments[i]);
    EXPECT_FALSE(o.root->gameObject().activeSelf()) << "the level starter picks which one to show";
    EXPECT_EQ(rt().find(e.Environments[i]), nullptr) << "an inactive root is not found by name";
    // Goes in front of every list name, so a failure tells which environment it belongs to.
    const std::string tag = e.Environments[i] + " ";
    expectParallel(terrain(), env.SpawiningPoints, o.spawningPoints, tag + "SpawiningPoints");
    expectParallel(terrain(), env.SniperSpawningPoints, o.sniperSpawningPoints, tag + "SniperSpawningPoints");
    expectParallel(terrain(), env.SpawiningPointsPlayerTdm, o.playerTdm, tag + "PlayerTdm");
    expectParallel(terrain(), env.SpawningPointsEnemyTdm, o.enemyTdm, tag + "EnemyTdm");
    expectParallel(terrain(), env.SpawningPointsSniperEnemyTdm, o.sniperEnemyTdm, tag + "SniperEnemyTdm");
    ASSERT_EQ(o.gunners.size(), env.Gunners.size());
    for (std::size_t g = 0; g < env.Gunners.size(); ++g) {
      // A single point is wrapped in a list of one, so it goes through the same checks as the
      // longer lists.
      expectParallel(terrain(), {env.Gunners[g].Point}, {o.gunners[g].station}, tag + env.Gunners[g].Name);
      expectParallel(terrain(), env.Gunners[g].MyEnemiesSpawningPoints, o.gunners[g].enemyPoints,
                     tag + env.Gunners[g].Name + " enemies");
      EXPECT_EQ(o.gunners[g].station->gameObject().name(), env.Gunners[g].Name);
    }
  }
  ASSERT_EQ(points_.sniper.size(), e.SpawningInfoSniper.size());
  for (std::size_t i = 0; i < e.SpawningInfoSniper.size(); ++i) {
    const auto& s = e.SpawningInfoSniper[i];
    expectParallel(terrain(), {s.PlayerSpawningPoint}, {points_.sniper[i].player}, s.Name + " post");
    expectParallel(terrain(), s.EnemiesSpawningPoints, points_.sniper[i].enemyPoints, s.Name);
  }
  ASSERT_EQ(points_.assault.size(), e.SpawningInfoAssault.size());
  for (std::size_t i = 0; i < e.SpawningInfoAssault.size(); ++i)
    expectParallel(terrain(), e.SpawningInfoAssault[i].EnemiesSpawningPoints, points_.assault[i].enemyPoints,
                   e.SpawningInfoAssault[i].Name);
  ASSERT_EQ(points_.gunner.size(), e.SpawningInfoGunner.size());
  for (std::size_t i = 0; i < e.SpawningInfoGunner.size(); ++i) {
    const auto& g = e.SpawningInfoGunner[i];
    const auto& o = points_.gunner[i];
    expectParallel(terrain(), {g.PlayerSpawningPoint}, {o.player}, g.Name + " gun");
    expectParallel(terrain(), g.EnemiesSpawningPoints, o.enemyPoints, g.Name + " enemies");
    expectParallel(terrain(), g.HumveeSpawningPoints, o.humveePoints, g.Name + " humvees");
    // The helicopter points are the only list held to the airborne rule.
    expectParallel(terrain(), g.HeliSpawningPoints, o.heliPoints, g.Name + " helis", true);
    expectParallel(terrain(), g.TankSpawningPoints, o.tankPoints, g.Name + " tanks");
  }
}

TEST_F(MissionMapTest, RaysDownHitTheTerrainAtItsHeightAndTheBuildingsOnTheirRoofs) {
  buildMapScene();
  ASSERT_TRUE(roots_.terrain);
  ASSERT_TRUE(roots_.buildings);
  EXPECT_EQ(roots_.buildings->childCount(), terrain().map().buildings.size());
  PhysicsWorld& physics = rt().system<PhysicsWorld>();
  int checked = 0;
  // Uneven steps of 23.7 and 29.3 make 17 by 13, or 221 points; more than 150 must remain once
  // those at buildings are skipped.
  for (float x = -190; x <= 190; x += 23.7f)
    for (float z = -190; z <= 190; z += 29.3f) {
      // A ray here could meet a building before the ground; roofs have their own loop below.
      if (terrain().buildingAt(x, z, 1.0f)) continue;
      // Starts at height 300 and reaches down to -300.
      auto hit = physics.raycast({x, 300, z}, {0, -1, 0}, 600.0f);
      ASSERT_TRUE(hit) << x << "," << z;
      // The collider sits on a patch, a direct child of the terrain root, so the parent is what
      // gets compared.
      EXPECT_EQ(hit->gameObject->transform().parent(), roots_.terrain.get()) << x << "," << z << " hit no terrain patch";
      EXPECT_NEAR(hit->point.y, terrain().height(x, z), 0.25f) << x << "," << z;
      ++checked;
    }
  EXPECT_GT(checked, 150);
  for (const auto& b : terrain().map().buildings) {
    // The centre is a flat point whose y is the world's z.
    auto hit = physics.raycast({b.centre.x, 300, b.centre.y}, {0, -1, 0}, 600.0f);
    ASSERT_TRUE(hit) << b.name;
    EXPECT_EQ(hit->gameObject->name(), "Walls") << b.name << " has no collider";
    // The hit must be at roof level, not at the foot of the walls: with ground at 10 and a height
    // of 6, above 15.5.
    EXPECT_GT(hit->point.y, terrain().height(b.centre.x, b.centre.y) + b.height - 0.5f) << b.name;
  }
}

TEST_F(MissionMapTest, PreviewBakesANavMeshWithAWayBetweenAssaultPoints) {
  rt().registerScene("preview", [](Runtime& r) { buildMapPreviewScene(r, RL_DATA_DIR); });
  rt().loadScene("preview");
  frames(3);
  NavWorld& nav = rt().system<NavWorld>();
  ASSERT_TRUE(nav.hasNavMesh());
  const auto& assault = tables_->environments.SpawningInfoAssault;
  ASSERT_FALSE(assault.empty());
  ASSERT_GE(assault[0].EnemiesSpawningPoints.size(), 2u);
  // First and last point of the same assault set, so two are needed for a way between them.
  Vec3 from = assault[0].EnemiesSpawningPoints.front().position;
  Vec3 to = assault[0].EnemiesSpawningPoints.back().position;
  auto path = nav.findPath(from, to);
  ASSERT_GE(path.size(), 2u);
  // A path can exist and still end early, so its last point is compared with the goal.
  EXPECT_LT(glm::distance(path.back(), to), 1.0f) << "the path stops short of the other point";

  // The camera stands on sniper set 0's post, facing along its yaw.
  const auto& post = tables_->environments.SpawningInfoSniper.at(0).PlayerSpawningPoint;
  GameObject* cam = rt().findWithTag("MainCamera");
  ASSERT_NE(cam, nullptr);
  Vec3 eye = cam->transform().position();
  // Only x and z are compared, because the eye stands above the post; the next check asks for more
  // than 1 of height.
  EXPECT_NEAR(glm::distance(Vec2(eye.x, eye.z), Vec2(post.position.x, post.position.z)), 0.0f, 0.01f);
  EXPECT_GT(eye.y, post.position.y + 1.0f);
  // Pitch is left out on both sides: the camera's forward is flattened and normalised, and the
  // post gives only its yaw.
  Vec3 f = cam->transform().forward(), yaw = eulerToQuat({0, post.euler.y, 0}) * Vec3(0, 0, 1);
  EXPECT_GT(glm::dot(glm::normalize(Vec3(f.x, 0, f.z)), yaw), 0.999f);
  EXPECT_GT(rt().findObjectsWithTag("Flesh").size(), 0u) << "soldiers stand at the targets";
  const auto& labels = tables_->environments.Environments;
  ASSERT_GE(labels.size(), 2u);
  EXPECT_NE(rt().find(labels[0]), nullptr) << "the preview shows environment 0";
  EXPECT_EQ(rt().find(labels[1]), nullptr) << "the other variants stay off";
}

// One kind of damage to the data folder: its name for the trace and the text written as the map
// file.
struct BrokenData {
  const char* name;
  const char* mapText;  // null: the file is left out
};

TEST_F(MissionMapTest, BrokenDataBuildsALitEmptyStageAndLogsTheFaults) {
  // The first case leaves the folder empty; the second has sound copies of the other two files and
  // a map cut off in the middle of an array, so only the map is at fault.
  const BrokenData cases[] = {{"missing files", nullptr}, {"garbled map", "{ \"size\": [400, "}};
  for (const BrokenData& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case. The scene's builder holds it by reference, so the scene has to
    // load before this pass ends.
    TempDir dir;
    if (c.mapText) {
      std::filesystem::copy_file(std::filesystem::path(RL_DATA_DIR) / "levels.json", dir.path() / "levels.json");
      std::filesystem::copy_file(std::filesystem::path(RL_DATA_DIR) / "environments.json",
                                 dir.path() / "environments.json");
      std::ofstream(dir.path() / "mission_map.json") << c.mapText;
    }
    // Must exist before the scene loads, as the faults are logged while it is being built.
    log::Capture capture;
    rt().registerScene("broken", [&dir](Runtime& r) { buildMapPreviewScene(r, dir.path()); });
    rt().loadScene("broken");
    frames(2);
    EXPECT_TRUE(capture.contains("mission_map.json")) << "the fault names the file";
    EXPECT_TRUE(capture.contains("did not load"));
    EXPECT_EQ(rt().find("Terrain"), nullptr);
    EXPECT_NE(rt().findObjectOfType<Light>(), nullptr);
    EXPECT_NE(rt().findObjectOfType<Camera>(), nullptr);
    // The player-facing side of the fault: besides the log, the stage itself must carry a message.
    Text* message = rt().findObjectOfType<Text>();
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->text.find("could not be loaded"), std::string::npos);
  }
}

}  // namespace
}  // namespace rl::test
