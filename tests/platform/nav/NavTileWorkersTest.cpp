// The navmesh's tiles built on worker threads: the very mesh a single thread builds.
#include "NavTestLevel.h"
#include "RuntimeFixture.h"

#include "platform/nav/NavMeshBuilder.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <string>
#include <vector>

namespace rl::test {
namespace {

struct Tile {
  int x, y;
  std::vector<unsigned char> bytes;
  bool operator==(const Tile&) const = default;
};

// The test level with a row of crates and a ramp, cut into 4 m tiles: tiles with walls,
// slopes, edges and open floor, and empty ones beyond the floors.
TriangleSoup crowdedLevel() {
  TriangleSoup s = NavTestLevel::make();
  for (int i = 0; i < 6; ++i) {
    const float x = -15.0f + i * 5.5f;
    NavTestLevel::box(s, {x, 0, 9}, {x + 1.5f, 0.9f + 0.2f * i, 10.5f});
  }
  NavTestLevel::quad(s, {-12, 0, -14}, {-12, 2, -8}, {-8, 2, -8}, {-8, 0, -14});
  return s;
}

std::vector<Tile> tilesOf(const dtNavMesh& mesh) {
  std::vector<Tile> out;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (!t || !t->header) continue;
    out.push_back({t->header->x, t->header->y, std::vector<unsigned char>(t->data, t->data + t->dataSize)});
  }
  return out;
}

TEST(NavTileWorkersTest, AnyNumberOfWorkersBuildsTheSingleThreadedMeshByteForByte) {
  NavBuildSettings settings;
  settings.tileSize = 4.0f;
  const TriangleSoup level = crowdedLevel();
  NavBuildResult alone;
  NavMeshPtr reference = NavMeshBuilder(settings, 1).build(level, alone);
  ASSERT_TRUE(reference) << alone.message;
  const std::vector<Tile> expected = tilesOf(*reference);
  ASSERT_GT(expected.size(), 40u) << "enough tiles for the workers to share";
  for (int workers : {2, 3, 8, 64}) {
    SCOPED_TRACE(workers);
    NavBuildResult r;
    NavMeshPtr mesh = NavMeshBuilder(settings, workers).build(level, r);
    ASSERT_TRUE(mesh) << r.message;
    EXPECT_EQ(r.tiles, alone.tiles);
    EXPECT_EQ(r.polygons, alone.polygons);
    EXPECT_EQ(r.message, alone.message);
    const std::vector<Tile> got = tilesOf(*mesh);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(got[i] == expected[i]) << "tile (" << expected[i].x << ", " << expected[i].y << ") differs";
  }
}

// One worker a core the process may run on: a run held to one core builds on one thread.
TEST(NavTileWorkersTest, WorkersFollowTheCoresTheProcessMayUse) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
  const int cores = CPU_COUNT(&before);
  EXPECT_EQ(navBuildWorkers(), std::min(cores, kMaxNavBuildWorkers));
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  EXPECT_EQ(navBuildWorkers(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
}

}  // namespace
}  // namespace rl::test
