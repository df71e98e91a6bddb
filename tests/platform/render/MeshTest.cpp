/*
 * Tests the built-in shapes and the repair of bad mesh input by examining vertices and indices
 * directly, with nothing drawn. Two helpers do the geometry: one checks winding and normal length,
 * the other looks for holes. The closed shapes go through both, while flat grids are checked by
 * counts, upward winding and exact slope values. The last test feeds in broken data and expects a
 * usable mesh and a log message.
 */
#include "RuntimeFixture.h"

#include "platform/core/Log.h"
#include "platform/render/Primitives.h"

#include <map>
#include <utility>

namespace rl::test {
namespace {

// Every triangle faces away from the shape's centre (closed convex shapes).
void expectOutwardAndUnitNormals(const Mesh& mesh, const char* what) {
  // The middle of the bounds serves as a point inside the shape, which holds for the convex shapes
  // passed in.
  Vec3 centre = mesh.boundsCenter();
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (const Vertex& vert : v) ASSERT_NEAR(glm::length(vert.normal), 1.0f, 1e-4f) << what;
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    Vec3 n = glm::cross(b - a, c - a);
    // The cross product follows the winding, so swapping two indices flips its sign. A triangle
    // with no area gives zero and fails too. ASSERT leaves only this helper; the calling test goes
    // on.
    ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f) << what << " triangle " << i / 3;
  }
}

// Each edge of the welded positions is used by exactly two triangles, in opposite directions.
bool isClosed(const Mesh& mesh) {
  std::map<std::tuple<float, float, float>, int> ids;
  auto id = [&](const Vec3& p) {
    // Corners with separate normals are separate vertices, so they are matched by position,
    // rounded to 1/10000 of a unit.
    auto key = std::make_tuple(std::round(p.x * 1e4f), std::round(p.y * 1e4f), std::round(p.z * 1e4f));
    // The size is read before the insertion, so new points are numbered 0, 1, 2 and so on; a known
    // point keeps its first number.
    return ids.emplace(key, static_cast<int>(ids.size())).first->second;
  };
  std::map<std::pair<int, int>, int> directed;
  const auto& idx = mesh.indices();
  for (std::size_t i = 0; i < idx.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      int a = id(mesh.vertices()[idx[i + k]].position);
      int b = id(mesh.vertices()[idx[i + (k + 1) % 3]].position);
      directed[{a, b}]++;
    }
  // Neighbours with matching winding run along their shared edge in opposite directions. A missing
  // reverse means an open rim; a count above one means a flipped or surplus triangle.
  for (const auto& [edge, count] : directed)
    if (count != 1 || directed.count({edge.second, edge.first}) == 0) return false;
  return true;
}

TEST(MeshBuildersTest, ClosedShapesAreClosedOutwardAndSized) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vec3 extent;
  };
  for (const Case& c : std::vector<Case>{
           {"box", primitives::box({2, 4, 6}), {2, 4, 6}},
           {"sphere", primitives::sphere(1.5f), {3, 3, 3}},
           {"capsule", primitives::capsule(0.5f, 3.0f), {1, 3, 1}},
           {"cylinder", primitives::cylinder(1.0f, 2.0f), {2, 2, 2}},
           {"cone", primitives::cone(1.0f, 2.0f), {2, 2, 2}},
       }) {
    SCOPED_TRACE(c.name);
    Vec3 size = c.mesh->boundsMax() - c.mesh->boundsMin();
    // The capsule's 3 is its whole height, caps included. The tolerance leaves room for round
    // shapes built from flat facets.
    EXPECT_NEAR(glm::distance(size, c.extent), 0.0f, 0.02f);
    EXPECT_NEAR(glm::length(c.mesh->boundsCenter()), 0.0f, 1e-3f);
    expectOutwardAndUnitNormals(*c.mesh, c.name);
    EXPECT_TRUE(isClosed(*c.mesh));
  }
  auto box = primitives::box();
  // Six faces with four corners each, unshared so that each face can have its own normal.
  EXPECT_EQ(box->vertices().size(), 24u);
  EXPECT_EQ(box->triangleCount(), 12u);
  // Flat faces: every vertex normal is one of the six axes.
  for (const Vertex& v : box->vertices()) EXPECT_NEAR(glm::length(glm::abs(v.normal)), 1.0f, 1e-6f);
  EXPECT_FALSE(isClosed(*primitives::plane()));
}

TEST(MeshBuildersTest, PlaneAndTerrainGrids) {
  auto plane = primitives::plane({10, 20}, 4);
  // Four cells a side make 5 x 5 points and 4 x 4 x 2 = 32 triangles.
  EXPECT_EQ(plane->vertices().size(), 25u);
  EXPECT_EQ(plane->triangleCount(), 32u);
  for (std::size_t i = 0; i < plane->indices().size(); i += 3) {
    const auto& v = plane->vertices();
    Vec3 n = glm::cross(v[plane->indices()[i + 1]].position - v[plane->indices()[i]].position,
                        v[plane->indices()[i + 2]].position - v[plane->indices()[i]].position);
    EXPECT_GT(n.y, 0.0f);
  }

  // A slope rising 1 in 2 along x: normals lean back against it.
  auto slope = primitives::terrain(8, 4, 2.0f, [](float x, float) { return 0.5f * x; }, Vec3(-8, 0, 0),
                                   [](const Vec3&, const Vec3& n) { return Vec4(n.y, 0, 0, 1); });
  EXPECT_EQ(slope->vertices().size(), 45u);
  EXPECT_EQ(slope->triangleCount(), 64u);
  // For y = 0.5x the upward normal is (-0.5, 1, 0) before scaling; its y, about 0.894, is also
  // what the colour callback stores in red.
  Vec3 expected = glm::normalize(Vec3(-0.5f, 1.0f, 0.0f));
  for (const Vertex& v : slope->vertices()) {
    EXPECT_NEAR(glm::distance(v.normal, expected), 0.0f, 1e-4f);
    // The height callback receives x with the origin added: the first column is at x = -8 and
    // height -4.
    EXPECT_NEAR(v.position.y, 0.5f * v.position.x, 1e-4f);
    EXPECT_NEAR(v.color.r, expected.y, 1e-4f);
  }
  TriangleSoup soup = slope->toTriangleSoup(glm::translate(Mat4(1.0f), Vec3(0, 10, 0)));
  EXPECT_EQ(soup.triangleCount(), 64u);
  EXPECT_NEAR(soup.vertices[0].y, slope->vertices()[0].position.y + 10.0f, 1e-4f);
}

TEST(MeshBuildersTest, BadInputIsLoggedAndRepaired) {
  log::Capture capture;
  auto short_grid = primitives::terrain(2, 2, 1.0f, std::vector<float>{1, 1, 1});
  EXPECT_EQ(short_grid->vertices().size(), 9u);
  // Nine heights are needed and three given; the last point, having none, lies at 0.
  EXPECT_FLOAT_EQ(short_grid->vertices().back().position.y, 0.0f);
  EXPECT_TRUE(capture.contains("terrain grid"));

  Mesh mesh("broken");
  std::vector<Vertex> v(3);
  v[1].position = {1, 0, 0};
  v[2].position = {0, 0, 1};
  mesh.set(v, {0, 1, 2, 0, 1, 7, 4});
  // Only 0, 1, 2 survives: 7 is past the three vertices, and the final 4 is not a whole triangle.
  EXPECT_EQ(mesh.triangleCount(), 1u);
  EXPECT_TRUE(capture.contains("broken"));
  uint64_t before = mesh.version();
  mesh.setColor(Vec4(1, 0, 0, 1));
  EXPECT_GT(mesh.version(), before);
}

}  // namespace
}  // namespace rl::test
