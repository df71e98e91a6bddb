#include "level/LevelChoice.h"
#include "level/PointShellIndex.h"

#include <gtest/gtest.h>

#include <random>

namespace rl::test {
namespace {

bool anyByPairs(const std::vector<PointData>& points, Vec3 from, float lo, float hi) {
  for (const PointData& p : points)
    if (insideDistanceBand(glm::length(p.position - from), lo, hi)) return true;
  return false;
}

// Point clouds of the shapes that make a tree's box tests go wrong: spread out, on one
// shell (every distance from the centre the same), clustered, stacked on one spot, on a line.
std::vector<PointData> cloud(int shape, std::size_t n, std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-500.0f, 500.0f);
  std::normal_distribution<float> g(0.0f, 1.0f);
  std::vector<PointData> points(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec3& p = points[i].position;
    switch (shape) {
      case 0: p = {u(rng), u(rng) * 0.1f, u(rng)}; break;
      case 1: p = glm::normalize(Vec3(g(rng), g(rng), g(rng)) + Vec3(1e-6f)) * 120.0f; break;
      case 2: p = Vec3(static_cast<float>(i % 5) * 200.0f, 0, 0) + Vec3(g(rng), g(rng), g(rng)) * 3.0f; break;
      case 3: p = {40, 2, -7}; break;
      default: p = {static_cast<float>(i) * 0.5f, 0, 0}; break;
    }
  }
  return points;
}

TEST(PointShellIndexTest, AgreesWithMeasuringEveryPairOnManyPoints) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> band(0.0f, 900.0f);
  for (int shape = 0; shape < 5; ++shape) {
    const auto points = cloud(shape, 2000, rng);
    const PointShellIndex index(points);
    int found = 0, missed = 0;
    for (int q = 0; q < 300; ++q) {
      const Vec3 from = points[static_cast<std::size_t>(q) * 7 % points.size()].position;
      float lo = band(rng), hi = q % 4 == 0 ? 0.0f : lo + band(rng) * (q % 3 == 0 ? 0.01f : 0.5f);
      if (q % 10 == 1) lo = hi = 120.0f;  // a band of one distance
      if (q % 10 == 3) lo = 0.0f;          // a band the point itself passes
      const bool expected = anyByPairs(points, from, lo, hi);
      ASSERT_EQ(index.anyInBand(from, lo, hi), expected)
          << "shape " << shape << " from (" << from.x << "," << from.y << "," << from.z << ") band " << lo << "-" << hi;
      (expected ? found : missed)++;
    }
    EXPECT_GT(found, 0) << "shape " << shape;
    EXPECT_GT(missed, 0) << "shape " << shape;
  }
}

TEST(PointShellIndexTest, EdgesOfTheBandAndEmptyLists) {
  const std::vector<PointData> points = {{{0, 0, 0}}, {{0, 0, 30}}, {{0, 0, 80}}};
  const PointShellIndex index(points);
  EXPECT_TRUE(index.anyInBand({0, 0, 0}, 30, 30));
  EXPECT_TRUE(index.anyInBand({0, 0, 0}, 80, 0));
  EXPECT_FALSE(index.anyInBand({0, 0, 0}, 80.01f, 0));
  EXPECT_FALSE(index.anyInBand({0, 0, 0}, 31, 79));
  EXPECT_TRUE(index.anyInBand({0, 0, 0}, 0, 0));  // the point itself, as the game counts it
  EXPECT_FALSE(index.anyInBand({0, 0, 0}, 50, 10));
  EXPECT_FALSE(index.anyInBand({0, 0, 0}, std::nanf(""), 0));
  EXPECT_FALSE(PointShellIndex({}).anyInBand({0, 0, 0}, 0, 0));
}

}  // namespace
}  // namespace rl::test
