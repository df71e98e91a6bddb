/*
 * Builds a small map with one hill and a shed standing on a flat yard, then asks the terrain for
 * heights, footprints and sight lines. Each test makes its own terrain from the same map, so
 * expected values can be worked out from the numbers in the helper.
 */
#include "level/MissionTerrain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rl::test {
namespace {

MissionTerrain smallMap() {
  MissionMap map;
  map.size = {200, 200};
  map.hills = {{{0, 0}, 20, 15}};
  map.flatAreas = {{"yard", {60, 0}, 10, 5}};
  map.buildings = {{"shed", {60, 0}, {8, 4}, 90, 5}};  // turned: 4 wide along x, 8 along z
  return MissionTerrain(map);
}

TEST(MissionTerrainTest, HeightIsSmoothAndFlatAreasAreLevel) {
  MissionTerrain t = smallMap();
  EXPECT_NEAR(t.height(0, 0), 20, 1e-3);
  float step = 0;
  for (float x = -99; x < 99; x += 0.25f) step = std::max(step, std::fabs(t.height(x + 0.25f, 3) - t.height(x, 3)));
  EXPECT_LT(step, 0.5f) << "no cliffs between neighbouring samples";
  float level = t.height(60, 0);
  // This point lies about 8.6 from the yard's centre, so it must share the centre's height.
  EXPECT_FLOAT_EQ(t.height(67, 5), level);
  EXPECT_LT(t.slopeDegrees(65, 2), 0.01f);
  EXPECT_EQ(t.height(33, -7), smallMap().height(33, -7)) << "deterministic";
}

TEST(MissionTerrainTest, BuildingFootprintFollowsItsYaw) {
  MissionTerrain t = smallMap();
  EXPECT_NE(t.buildingAt(60, 3.5f), nullptr);
  // Turned, the shed reaches only 2 from its centre along x, so its edge is at 62; a margin of 2
  // moves it to 64 and takes in 63.5.
  EXPECT_EQ(t.buildingAt(63.5f, 0), nullptr);
  EXPECT_NE(t.buildingAt(63.5f, 0, 2), nullptr) << "the margin grows the footprint";
  EXPECT_FALSE(t.insideMap(101, 0));
}

TEST(MissionTerrainTest, SightLinesStopAtHillsAndBuildings) {
  MissionTerrain t = smallMap();
  // Heights are given above the local ground, so a sight line's ends stay above the surface
  // wherever they stand.
  auto ground = [&](float x, float z, float up) { return Vec3(x, t.height(x, z) + up, z); };
  EXPECT_FALSE(t.lineOfSight(ground(-40, 0, 1.6f), ground(40, 0, 1.2f))) << "hill between";
  EXPECT_TRUE(t.lineOfSight(ground(-40, 60, 1.6f), ground(40, 60, 1.2f)));
  EXPECT_FALSE(t.lineOfSight(ground(60, -30, 1.6f), ground(60, 30, 1.2f))) << "shed between";
  EXPECT_TRUE(t.lineOfSight(ground(60, -30, 10), ground(60, 30, 10))) << "over the roof";
}

}  // namespace
}  // namespace rl::test
