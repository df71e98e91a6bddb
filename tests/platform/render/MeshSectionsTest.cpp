#include "RuntimeFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace rl::test {
namespace {

using Edge = std::pair<uint32_t, uint32_t>;

// The edges used by one triangle only: a patch's outline, as pairs of vertex indices.
std::set<Edge> outline(const std::vector<uint32_t>& idx, uint32_t first, uint32_t count) {
  std::map<Edge, int> uses;
  for (uint32_t t = first; t < first + count; t += 3)
    for (int k = 0; k < 3; ++k) {
      uint32_t a = idx[t + k], b = idx[t + (k + 1) % 3];
      uses[{std::min(a, b), std::max(a, b)}]++;
    }
  std::set<Edge> once;
  for (const auto& [edge, n] : uses)
    if (n == 1) once.insert(edge);
  return once;
}

// Area of the triangles seen from above; every one must face up.
float areaFromAbove(const Mesh& mesh, const std::vector<uint32_t>& idx, uint32_t first, uint32_t count) {
  float area = 0.0f;
  for (uint32_t t = first; t < first + count; t += 3) {
    const Vec3& a = mesh.vertices()[idx[t]].position;
    const Vec3& b = mesh.vertices()[idx[t + 1]].position;
    const Vec3& c = mesh.vertices()[idx[t + 2]].position;
    const float up = glm::cross(b - a, c - a).y;
    EXPECT_GT(up, 0.0f) << "triangle " << t / 3 << " faces down";
    area += 0.5f * up;
  }
  return area;
}

float bumps(float x, float z) { return 2.0f * std::sin(x * 1.3f) * std::cos(z * 1.7f); }

TEST(TerrainPatchesTest, CoverTheGridOnceAndTheCoarseOnesKeepEveryRimPoint) {
  // 40 x 24 cells: patches of 16, 16 and 8 across, 16 and 8 down.
  auto ground = primitives::terrain(40, 24, 2.0f, bumps, Vec3(-40, 0, -24));
  const auto& sections = ground->sections();
  ASSERT_EQ(sections.size(), 6u);
  uint32_t next = 0;
  for (const MeshSection& s : sections) {
    EXPECT_EQ(s.first, next);  // in order, nothing twice, nothing left out
    next = s.first + s.count;
    const auto& idx = ground->indices();
    for (uint32_t i = s.first; i < s.first + s.count; ++i) {
      const Vec3& p = ground->vertices()[idx[i]].position;
      ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, s.boundsMin)) && glm::all(glm::lessThanEqual(p, s.boundsMax)));
    }
    ASSERT_GT(s.coarseCount, 0u);
    EXPECT_LT(s.coarseCount, s.count * 3 / 5);  // fewer triangles
    const float fine = areaFromAbove(*ground, idx, s.first, s.count);
    EXPECT_NEAR(areaFromAbove(*ground, ground->coarseIndices(), s.coarseFirst, s.coarseCount), fine, fine * 1e-4f);
    // The same outline through the same points: a neighbour at either detail meets it exactly.
    EXPECT_EQ(outline(ground->coarseIndices(), s.coarseFirst, s.coarseCount), outline(idx, s.first, s.count));
  }
  EXPECT_EQ(next, ground->indices().size());
  EXPECT_LT(sections[0].coarseCount, sections[0].count / 3);  // a whole patch: under a third
  EXPECT_EQ(ground->triangleCount(), 40u * 24u * 2u);  // colliders see the full grid alone

  // A patch with an odd side has no coarse triangles; it is drawn at full detail.
  auto odd = primitives::terrain(5, 3, 1.0f, bumps);
  ASSERT_EQ(odd->sections().size(), 1u);
  EXPECT_EQ(odd->sections()[0].coarseCount, 0u);
}

TEST(MeshSectionsTest, BadSectionsAreDroppedWithAWarningAndNewTrianglesDropThemAll) {
  std::vector<Vertex> quad(4);
  quad[1].position = {1, 0, 0};
  quad[2].position = {0, 0, 1};
  quad[3].position = {1, 0, 1};
  struct Case {
    const char* what;
    MeshSection section;
    std::vector<uint32_t> coarse;
    std::size_t sections;
    uint32_t coarseCount;
    bool warned;
  };
  const Case cases[] = {
      {"sound", {0, 6, 0, 3}, {0, 2, 3}, 1, 3, false},
      {"past the indices", {3, 6, 0, 0}, {}, 0, 0, true},
      {"empty", {0, 0, 0, 0}, {}, 0, 0, true},
      {"not whole triangles", {1, 3, 0, 0}, {}, 0, 0, true},
      {"coarse range past the coarse triangles", {0, 6, 3, 3}, {0, 2, 3}, 1, 0, true},
      {"coarse triangles past the vertices", {0, 6, 0, 3}, {0, 2, 9}, 1, 0, true},
  };
  for (const Case& c : cases) {
    log::Capture capture;
    Mesh mesh("quad");
    mesh.set(quad, {0, 2, 1, 1, 2, 3});
    mesh.setSections({c.section}, c.coarse);
    ASSERT_EQ(mesh.sections().size(), c.sections) << c.what;
    if (c.sections) {
      EXPECT_EQ(mesh.sections()[0].coarseCount, c.coarseCount) << c.what;
    }
    EXPECT_EQ(capture.contains("quad"), c.warned) << c.what;
  }

  log::Capture capture;
  Mesh mesh("quad");
  mesh.set(quad, {0, 2, 1, 1, 2, 3});
  mesh.setSections({{0, 6, 0, 3}}, {0, 2, 3});
  std::vector<Vertex> recoloured = quad;
  for (Vertex& v : recoloured) v.color = {1, 0, 0, 1};
  const uint64_t before = mesh.version();
  mesh.setVertices(recoloured);  // the same triangles: sections kept
  EXPECT_GT(mesh.version(), before);
  EXPECT_EQ(mesh.sections().size(), 1u);
  EXPECT_EQ(mesh.vertices()[0].color, Vec4(1, 0, 0, 1));
  mesh.setVertices(std::vector<Vertex>(3));  // another count: refused, kept as it was
  EXPECT_TRUE(capture.contains("kept as it was"));
  EXPECT_EQ(mesh.vertices().size(), 4u);
  mesh.set(quad, {0, 2, 1});  // new triangles: the old sections no longer fit
  EXPECT_TRUE(mesh.sections().empty());
  EXPECT_TRUE(mesh.coarseIndices().empty());
}

class SectionDrawingTest : public RuntimeFixture {
 protected:
  SectionDrawingTest() {
    Screen::width = 1280;
    Screen::height = 720;
  }
  Camera& camera(const Vec3& at, const Vec3& euler, float fieldOfView) {
    GameObject& o = rt().createObject("Camera");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    Camera& cam = o.addComponent<Camera>();
    cam.fieldOfView = fieldOfView;
    return cam;
  }
  // 64 x 64 cells of 2 m: 16 patches of 32 m, 512 triangles each.
  MeshRenderer& ground(float coarseBeyond) {
    GameObject& o = rt().createObject("Ground");
    MeshRenderer& r = o.addComponent<MeshRenderer>(primitives::terrain(64, 64, 2.0f, bumps, Vec3(-64, 0, -64)),
                                                  Material::make(Vec4(1.0f)));
    r.coarseBeyond = coarseBeyond;
    return r;
  }
  const RenderStats& stats() { return rt().system<Renderer>().stats(); }
};

TEST_F(SectionDrawingTest, OnlyPatchesInViewAreDrawnAndFarOnesCoarserUnlessMagnified) {
  MeshRenderer& drawn = ground(std::numeric_limits<float>::infinity());
  const uint32_t coarse = drawn.mesh->sections()[0].coarseCount / 3;
  // From the middle, looking along +z: the patches behind are left out.
  Camera& cam = camera({0, 10, 0}, {10, 0, 0}, 60.0f);
  frames(1);
  EXPECT_GT(stats().culled, 3);
  EXPECT_EQ(stats().drawn + stats().culled, 16);
  EXPECT_EQ(stats().triangles, stats().drawn * 512LL);

  // From outside the ground, 100 m off: the far patches drawn coarse, the near ones fine.
  cam.transform().setPosition({0, 20, -170});
  drawn.coarseBeyond = 130.0f;
  frames(1);
  EXPECT_EQ(stats().drawn, 16);
  EXPECT_GT(stats().triangles, 16LL * coarse);
  EXPECT_LT(stats().triangles, 16LL * 512);
  drawn.coarseBeyond = 50.0f;
  frames(1);
  EXPECT_EQ(stats().triangles, 16LL * coarse);

  // Through a scope's narrow view the same patches look near: full detail.
  cam.fieldOfView = 4.0f;
  frames(1);
  EXPECT_GT(stats().drawn, 0);
  EXPECT_LT(stats().drawn, 16);
  EXPECT_EQ(stats().triangles, stats().drawn * 512LL);
}

}  // namespace
}  // namespace rl::test
