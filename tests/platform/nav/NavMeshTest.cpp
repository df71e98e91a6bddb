/*
 * Checks how the navmesh is built, replaced and cleared, and what its queries answer. A test
 * builds a mesh through the fixture, usually with buildLevel(), then asks nav() for paths, rays,
 * nearest points or debug lines and compares them with positions taken from NavTestLevel. Its
 * layout sets the numbers: the floor spans -20 to 20 in x and z, the box sits at the origin, and
 * the island starts at x = 26.
 */
#include "NavFixture.h"

#include "platform/core/Log.h"

#include <cmath>
#include <limits>

namespace rl::test {
namespace {

class NavMeshTest : public NavFixture {};

struct BadInput {
  const char* name;
  TriangleSoup soup;
  NavBuildSettings settings;
  const char* logged;
};

// Two sound triangles standing upright in the plane z = 0, so the build has to get past the
// geometry check and fail for lack of a floor.
TriangleSoup wallsOnly() {
  TriangleSoup s;
  NavTestLevel::quad(s, {0, 0, 0}, {0, 3, 0}, {5, 3, 0}, {5, 0, 0});
  return s;
}

TEST_F(NavMeshTest, BadGeometryOrSettingsFailWithAReasonAndLeaveNoNavMesh) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TriangleSoup outOfRange;
  outOfRange.vertices = {{0, 0, 0}, {1, 0, 0}};
  outOfRange.indices = {0, 1, 7};
  TriangleSoup notANumber;
  notANumber.addTriangle({0, 0, 0}, {nan, 0, 1}, {1, 0, 1});
  TriangleSoup collinear;
  // Both triangles have zero area: the first has its corners on one line, the second has one point
  // three times.
  collinear.addTriangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
  collinear.addTriangle({3, 0, 3}, {3, 0, 3}, {3, 0, 3});
  NavBuildSettings zeroCell;
  zeroCell.cellSize = 0.0f;
  NavBuildSettings steep;
  steep.agentMaxSlope = 95.0f;

  BadInput cases[] = {
      {"empty", {}, {}, "empty"},
      {"index out of range", outOfRange, {}, "degenerate or out of range"},
      {"NaN vertex", notANumber, {}, "degenerate or out of range"},
      {"degenerate triangles", collinear, {}, "degenerate or out of range"},
      {"walls only", wallsOnly(), {}, "no walkable surface"},
      {"zero cell size", NavTestLevel::make(), zeroCell, "cell size"},
      {"slope over 90", NavTestLevel::make(), steep, "slope"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(buildLevel());  // a failed build must also drop the old mesh
    log::Capture capture;
    NavBuildResult r = nav().build(c.soup, c.settings);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find(c.logged), std::string::npos) << r.message;
    EXPECT_TRUE(capture.contains(c.logged));
    EXPECT_FALSE(nav().hasNavMesh());
    // Both ends lie on the floor of the level built just before, so an answer here would come from
    // the old mesh.
    EXPECT_TRUE(nav().findPath({0, 0, -8}, {0, 0, 8}).empty());
    EXPECT_FALSE(nav().isOnNavMesh({0, 0, -8}));
  }
}

TEST_F(NavMeshTest, AgentStaysPutWithoutANavMesh) {
  log::Capture capture;
  EXPECT_FALSE(nav().build({}, {}));
  NavAgent& a = spawn("soldier", {0, 0, -8});
  EXPECT_TRUE(a.setDestination({0, 0, 8}));  // kept until there is a mesh
  seconds(2.0);
  EXPECT_EQ(pos(a), Vec3(0, 0, -8));
  EXPECT_FALSE(a.inCrowd());
  EXPECT_TRUE(a.pathPending());
}

TEST_F(NavMeshTest, BrokenTrianglesAreSkippedAndTheRestBuilds) {
  TriangleSoup soup = NavTestLevel::make();
  // The first added triangle repeats one vertex and the second has an index beyond the vertex
  // list, which accounts for the two skipped.
  soup.indices.insert(soup.indices.end(), {0, 0, 0, 1, 2, 99999});
  log::Capture capture;
  NavBuildResult r = nav().build(soup);
  ASSERT_TRUE(r) << r.message;
  EXPECT_TRUE(capture.contains("skipped 2"));
  EXPECT_GT(r.polygons, 0);
}

TEST_F(NavMeshTest, FindPathGoesAroundTheBoxAndIsLongerThanTheStraightLine) {
  // The level is 54 m by 40 m, so a 100 m tile holds all of it while 8 m tiles cut it up; the path
  // must hold across tile borders too.
  for (float tile : {100.0f, 8.0f}) {
    SCOPED_TRACE(tile);
    NavBuildSettings s;
    s.tileSize = tile;
    NavBuildResult r = buildLevel(s);
    ASSERT_TRUE(r) << r.message;
    if (tile < 10.0f) EXPECT_GT(r.tiles, 4);
    else EXPECT_EQ(r.tiles, 1);

    Vec3 from{0, 0, -8}, to{0, 0, 8};
    std::vector<Vec3> path = nav().findPath(from, to);
    ASSERT_GE(path.size(), 3u);  // at least one corner round the box
    EXPECT_LT(flatDistance(path.front(), from), 0.1f);
    EXPECT_LT(flatDistance(path.back(), to), 0.1f);
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
      length += glm::distance(path[i - 1], path[i]);
      // Samples along the segment, because two good corners can still have a line through the box
      // between them.
      for (float t = 0.0f; t <= 1.0f; t += 0.01f)
        EXPECT_FALSE(NavTestLevel::inBox(glm::mix(path[i - 1], path[i], t), 0.1f)) << "segment " << i;
    }
    // The straight line is 16 m. Round the box corners at z = -1 and 1 it is about 7.6 + 2 + 7.6 =
    // 17.2 m before any clearance, so 17 is a lower bound, and 24 rules out a needless detour.
    EXPECT_GT(length, 16.0f + 1.0f);
    EXPECT_LT(length, 24.0f);
  }
}

TEST_F(NavMeshTest, NoPathToTheIslandOrOffTheMesh) {
  ASSERT_TRUE(buildLevel());
  EXPECT_TRUE(nav().isOnNavMesh({30, 0, 0}));
  EXPECT_TRUE(nav().findPath({0, 0, -8}, {30, 0, 0}).empty());
  EXPECT_TRUE(nav().findPath({0, 0, -8}, {100, 0, 100}).empty());
  EXPECT_FALSE(nav().findPath({-10, 0, -10}, {10, 0, 10}).empty());
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinReach) {
  ASSERT_TRUE(buildLevel());
  auto above = nav().samplePosition({5, 1.0f, 5}, 2.0f);
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->x, 5.0f, 0.05f);
  EXPECT_NEAR(above->y, 0.0f, 0.2f);
  EXPECT_NEAR(above->z, 5.0f, 0.05f);
  // Just off the floor's edge: pulled back onto it.
  auto edge = nav().samplePosition({-20.5f, 0, 0}, 2.0f);
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->x, -NavTestLevel::kFloorHalf + edgeClearance(), 0.1f);
  // A point 5 m up is farther from the floor than the 2 m reach.
  EXPECT_FALSE(nav().samplePosition({5, 5.0f, 5}, 2.0f));
  EXPECT_FALSE(nav().samplePosition({100, 0, 100}, 2.0f));
  EXPECT_FALSE(nav().samplePosition({5, 0, 5}, -1.0f));
}

TEST_F(NavMeshTest, RaycastStopsAtTheBoxAndPassesInTheOpen) {
  ASSERT_TRUE(buildLevel());
  NavRaycastHit blocked = nav().raycast({0, 0, -8}, {0, 0, 8});
  EXPECT_TRUE(blocked.hit);
  // The box wall is at z = -1 and the mesh ends wallClearance() before it, so the ray stops there
  // and not at the wall itself.
  EXPECT_NEAR(blocked.point.z, -NavTestLevel::kBoxHalfZ - wallClearance(), 0.1f);
  EXPECT_NEAR(blocked.point.x, 0.0f, 0.01f);
  EXPECT_NEAR(blocked.distance, 8.0f - NavTestLevel::kBoxHalfZ - wallClearance(), 0.1f);
  EXPECT_LT(blocked.normal.z, -0.9f);  // facing back toward the start

  NavRaycastHit open = nav().raycast({-10, 0, -8}, {-10, 0, 8});
  EXPECT_FALSE(open.hit);
  EXPECT_NEAR(open.point.z, 8.0f, 0.01f);
  EXPECT_NEAR(open.distance, 16.0f, 0.01f);

  EXPECT_TRUE(nav().raycast({100, 0, 100}, {0, 0, 0}).hit);  // starts off the mesh
}

TEST_F(NavMeshTest, IsOnNavMeshTable) {
  ASSERT_TRUE(buildLevel());
  struct Case {
    Vec3 p;
    bool on;
  } cases[] = {
      {{0, 0, -8}, true},   {{10, 0.1f, 10}, true}, {{0, 0.6f, 0}, false},  // inside the box
      {{0, 0, -1.2f}, false},                                                 // against its wall
      {{23, 0, 0}, false},  {{30, 0, 0}, true},     {{10, 3.0f, 10}, false},  // floating above
  };
  for (const Case& c : cases) EXPECT_EQ(nav().isOnNavMesh(c.p), c.on) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST_F(NavMeshTest, DebugLinesOnlyWhenAskedAndOnTheMesh) {
  ASSERT_TRUE(buildLevel());
  std::vector<DebugLine> lines;
  nav().collectDebugLines(lines);
  EXPECT_TRUE(lines.empty());
  nav().setDebugDraw(true);
  nav().collectDebugLines(lines);
  ASSERT_GT(lines.size(), 8u);
  int outer = 0;
  for (const DebugLine& l : lines) {
    for (const Vec3& p : {l.from, l.to}) {
      EXPECT_LE(std::abs(p.z), 20.0f);
      EXPECT_TRUE(p.x >= -20.0f && p.x <= 34.0f);
      // The box top is a surface that lines may lie on as well, at 1.2 m, well apart from the
      // floor even with 0.3 m of tolerance.
      bool floorLevel = std::abs(p.y) < 0.3f, boxTop = std::abs(p.y - NavTestLevel::kBoxHeight) < 0.3f;
      EXPECT_TRUE(floorLevel || boxTop) << p.y;
    }
    outer += l.color.r > 0.5f;
  }
  EXPECT_GT(outer, 3);
  nav().clear();
  lines.clear();
  nav().collectDebugLines(lines);
  EXPECT_TRUE(lines.empty());
}

TEST_F(NavMeshTest, SceneUnloadClearsTheNavMesh) {
  rt().registerScene("a", [](Runtime&) {});
  rt().registerScene("b", [](Runtime&) {});
  rt().loadScene("a");
  frames(1);
  ASSERT_TRUE(buildLevel());
  NavAgent& kept = spawn("kept", {-10, 0, -10});
  rt().dontDestroyOnLoad(kept.gameObject());
  spawn("dropped", {10, 0, 10});
  frames(1);
  EXPECT_EQ(nav().crowdAgentCount(), 2);
  rt().loadScene("b");
  frames(1);
  EXPECT_FALSE(nav().hasNavMesh());
  EXPECT_TRUE(nav().findPath({0, 0, -8}, {0, 0, 8}).empty());
  EXPECT_EQ(nav().crowdAgentCount(), 0);
  // The next scene's navmesh takes the survivor back.
  ASSERT_TRUE(kept.setDestination({-10, 0, 10}));
  ASSERT_TRUE(buildLevel());
  // Only the kept agent returns; the dropped one went with its scene. The destination was set
  // while there was no mesh and must take effect now.
  EXPECT_EQ(nav().crowdAgentCount(), 1);
  seconds(10.0);
  EXPECT_TRUE(kept.reachedDestination());
}

}  // namespace
}  // namespace rl::test
