/*
 * Checks what rays, sweeps and overlap tests report against static colliders, triggers, compound
 * bodies and meshes, including odd sizes and bad arguments. Each test places colliders and queries
 * straight away, often without running a frame, so a query must take in freshly made or changed
 * colliders by itself. Expected distances follow from the positions and sizes given in the test.
 * Tests about warnings open a log capture before the step that should produce them, and the mesh
 * sharing test also relies on counters kept by the tree cache.
 */
#include "PhysicsTestScene.h"

#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TriangleBvhCache.h"

#include <algorithm>

namespace rl::test {
namespace {

using QueryTest = PhysicsScene;

// Sorting makes comparisons independent of the order in which colliders are found. Duplicates stay
// in, so a collider reported twice fails the test.
std::vector<std::string> names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->gameObject().name());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(QueryTest, RaycastReturnsNearestHitOnTheMaskedLayers) {
  // Near faces are at z = 4.5, 9.5 and 14.5. Only "far" gets a rigid body, so the hits can show
  // both a null and a set rigidbody.
  box("near", {0, 0, 5}, Vec3(1), 3);
  box("mid", {0, 0, 10}, Vec3(1), 4);
  body(box("far", {0, 0, 15}, Vec3(1), 4), 1.0f, true);

  auto all = physics().raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(all);
  EXPECT_EQ(all->gameObject->name(), "near");
  EXPECT_NEAR(all->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(all->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(all->normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(all->rigidbody, nullptr);

  // Bit 4 leaves out "near" on layer 3, so the ray passes through it to the next box.
  auto layer4 = physics().raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kInfinity, 1u << 4);
  ASSERT_TRUE(layer4);
  EXPECT_EQ(layer4->gameObject->name(), "mid");

  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 4.0f));  // stops short of the first box
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kInfinity, 1u << 5));
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, -1}));

  // From z = 30 the first face is at 15.5, so the distance is 14.5. If the direction of length 2
  // were not normalised, distances would come out in the wrong unit.
  auto sorted = physics().raycastAll({0, 0, 30}, {0, 0, -2});  // from the far end, unnormalised
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].gameObject->name(), "far");
  EXPECT_EQ(sorted[1].gameObject->name(), "mid");
  EXPECT_EQ(sorted[2].gameObject->name(), "near");
  EXPECT_NEAR(sorted[0].distance, 14.5f, 1e-3f);
  EXPECT_NE(sorted[0].rigidbody, nullptr);
  EXPECT_EQ(physics().raycastAll({0, 0, 30}, {0, 0, -1}, 100, 1u << 4).size(), 2u);
}

TEST_F(QueryTest, TriggersAreSeenOnlyWhenAsked) {
  box("trigger", {0, 0, 5}, Vec3(1)).getComponent<BoxCollider>()->setTrigger(true);
  box("wall", {0, 0, 10}, Vec3(1));
  // By default the ray passes through the trigger at z = 5 and stops at the wall behind it.
  EXPECT_EQ(physics().raycast({0, 0, 0}, {0, 0, 1})->gameObject->name(), "wall");
  EXPECT_EQ(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Collide)->gameObject->name(),
            "trigger");
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 5}, 0.2f)), std::vector<std::string>{});
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 5}, 0.2f, kAllLayers, QueryTriggers::Collide)),
            std::vector<std::string>{"trigger"});
}

TEST_F(QueryTest, RayHitsTheRightChildOfACompoundBody) {
  // The root has no collider; its two children supply the shapes and the body sits on the root. A
  // hit must therefore name the child it struck but report the root's rigid body.
  GameObject& root = rt().createObject("root");
  GameObject& a = rt().createObject("partA", &root.transform());
  a.transform().setLocalPosition({-2, 0, 5});
  a.addComponent<BoxCollider>(Vec3(1));
  GameObject& b = rt().createObject("partB", &root.transform());
  b.transform().setLocalPosition({2, 0, 5});
  b.addComponent<SphereCollider>(0.5f);
  Rigidbody& rb = body(root);
  auto hitA = physics().raycast({-2, 0, 0}, {0, 0, 1});
  auto hitB = physics().raycast({2, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hitA && hitB);
  EXPECT_EQ(hitA->gameObject->name(), "partA");
  EXPECT_EQ(hitB->gameObject->name(), "partB");
  EXPECT_EQ(hitA->rigidbody, &rb);
  EXPECT_EQ(hitB->collider->attachedRigidbody(), &rb);
  EXPECT_NEAR(hitB->distance, 4.5f, 1e-3f);
}

// The layer mask is applied before Bullet works out contacts with an object: a body whose
// children sit on different layers must still be found through the child the mask lets in,
// and a cast that starts inside a collider the mask leaves out must see what lies beyond it.
TEST_F(QueryTest, LayerMasksPickChildrenOfMixedBodiesAndLookThroughTheCaster) {
  // One body, two children on different layers: partA on 3 at z = 5, partB on 6 at z = 10. The
  // root's own layer isn't set, so the masks below must work from the children's layers.
  GameObject& root = rt().createObject("root");
  GameObject& a = rt().createObject("partA", &root.transform());
  a.setLayer(3);
  a.transform().setLocalPosition({0, 0, 5});
  a.addComponent<BoxCollider>(Vec3(1));
  GameObject& b = rt().createObject("partB", &root.transform());
  b.setLayer(6);
  b.transform().setLocalPosition({0, 0, 10});
  b.addComponent<BoxCollider>(Vec3(1));
  body(root, 1.0f, true);
  box("floor", {0, -2, 0}, Vec3(20, 1, 20), 0);
  GameObject& caster = rt().createObject("caster");
  caster.setLayer(11);
  caster.transform().setPosition({0, 0, 0});
  // Radius 0.5 and height 2 along y, so it covers y from -1 to 1 and the queries below start in
  // its middle.
  caster.addComponent<CapsuleCollider>(0.5f, 2.0f, 1);

  // All bits but 11, the caster's layer.
  const uint32_t notCaster = ~(1u << 11);
  struct Case {
    uint32_t mask;
    const char* nearest;  // along +z from the caster's middle; "" for nothing
  };
  // Neither a ray nor a sweep reports a collider it starts inside, whatever the mask.
  const Case cases[] = {
      {kAllLayers, "partA"}, {notCaster, "partA"}, {notCaster & ~(1u << 3), "partB"},
      {1u << 6, "partB"},    {1u << 3, "partA"},   {1u << 9, ""},
  };
  for (const Case& c : cases) {
    // The ray and the 0.3 m sweep must agree, since the boxes are centred on the path and nothing
    // else lies within reach of it.
    SCOPED_TRACE(testing::Message() << "mask " << std::hex << c.mask);
    auto ray = physics().raycast({0, 0, 0}, {0, 0, 1}, 50.0f, c.mask);
    auto cast = physics().sphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 50.0f, c.mask);
    if (!*c.nearest) {
      EXPECT_FALSE(ray);
      EXPECT_FALSE(cast);
      continue;
    }
    ASSERT_TRUE(cast && ray);
    EXPECT_EQ(cast->gameObject->name(), c.nearest);
    EXPECT_EQ(ray->gameObject->name(), c.nearest);
  }
  // Down from inside the caster, past it, to the floor's top at y = -1.5.
  auto down = physics().sphereCast({0, 0, 0}, 0.3f, {0, -1, 0}, 5.0f, notCaster);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->gameObject->name(), "floor");
  // The sphere's centre stops one radius above the floor: 1.5 - 0.3 = 1.2.
  EXPECT_NEAR(down->distance, 1.2f, 0.02f);
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 10}, 0.2f, 1u << 6)), std::vector<std::string>{"partB"});
  // The sphere does touch the body here, but through partB on layer 6. With only layer 3 let in,
  // the result must be empty.
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 10}, 0.2f, 1u << 3)), std::vector<std::string>{});
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 0}, 0.2f, notCaster)), std::vector<std::string>{});
}

TEST_F(QueryTest, OverlapsFindWhatTheyTouch) {
  box("origin", {0, 0, 0}, Vec3(1));
  sphere("right", {3, 0, 0}, 0.5f, 2);
  body(box("up", {0, 3, 0}, Vec3(1)));
  GameObject& cap = rt().createObject("capsule");
  cap.transform().setPosition({0, 0, 3});
  cap.addComponent<CapsuleCollider>(0.25f, 2.0f, 0);  // along x: reaches x = +-1

  using Names = std::vector<std::string>;
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 0}, 0.1f)), Names{"origin"});
  // The sphere spans x from 0.4 to 2.6. That just reaches the origin box, which ends at 0.5, and
  // the right sphere, which begins at 2.5.
  EXPECT_EQ(names(physics().overlapSphere({1.5f, 0, 0}, 1.1f)), (Names{"origin", "right"}));
  EXPECT_EQ(names(physics().overlapSphere({1.5f, 0, 0}, 1.1f, ~(1u << 2))), Names{"origin"});
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 0}, 10.0f)), (Names{"capsule", "origin", "right", "up"}));
  EXPECT_EQ(names(physics().overlapSphere({0, 1.6f, 1.6f}, 0.3f)), Names{});
  // This lies inside the rounded end: the cap's centre is at x = 0.75, only 0.15 m away, and its
  // radius is 0.25.
  EXPECT_EQ(names(physics().overlapSphere({0.9f, 0, 3.0f}, 0.1f)), Names{"capsule"});
  EXPECT_EQ(names(physics().overlapSphere({0, 0.5f, 3.0f}, 0.1f)), Names{});  // beside the thin capsule

  // The second argument holds half extents: y runs from 0.3 to 2.7 and meets both boxes, at 0.5
  // and 2.5. Taken as full size it would span 0.9 to 2.1 and touch neither.
  EXPECT_EQ(names(physics().overlapBox({0, 1.5f, 0}, {0.2f, 1.2f, 0.2f})), (Names{"origin", "up"}));
  EXPECT_EQ(names(physics().overlapBox({1.5f, 1.5f, 0}, {0.3f, 0.3f, 0.3f})), Names{});
  // A thin bar turned 45 degrees about z reaches down to the origin box; level, it touches nothing.
  EXPECT_EQ(names(physics().overlapBox({1.5f, 1.5f, 0}, {1.6f, 0.1f, 0.1f})), Names{});
  // Turned, the bar's lower end comes to 1.5 - 1.6 * 0.707 = 0.37 on both x and y, inside the
  // origin box's 0.5.
  EXPECT_EQ(names(physics().overlapBox({1.5f, 1.5f, 0}, {1.6f, 0.1f, 0.1f}, eulerToQuat({0, 0, 45}))),
            Names{"origin"});
}

TEST_F(QueryTest, SphereCastFindsWhatARayMisses) {
  // The post begins at x = 0.5. A ray along x = 0 misses it, as does a 0.3 m sphere, while a 0.6 m
  // sphere overlaps it by 0.1 m.
  box("post", {0.6f, 0, 5}, Vec3(0.2f, 4, 0.2f));
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}));
  auto hit = physics().sphereCast({0, 0, 0}, 0.6f, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "post");
  // The sphere meets the post's front edge off centre, so it stops a bit later than a head-on hit
  // would. The edge is at z = 4.9 and the centre sqrt(0.36 - 0.25) = 0.33 m before it, at about
  // 4.57.
  EXPECT_GT(hit->distance, 3.5f);
  EXPECT_LT(hit->distance, 5.0f);
  EXPECT_NEAR(hit->point.x, 0.5f, 0.05f);
  EXPECT_FALSE(physics().sphereCast({0, 0, 0}, 0.6f, {0, 0, 1}, 20.0f, 1u << 7));
  EXPECT_FALSE(physics().sphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 20.0f));
}

TEST_F(QueryTest, BadQueriesReturnNothingAndDoNotCrash) {
  // Placed where the queries below would find it if their bad value were ignored, so an empty
  // answer means the argument was refused.
  box("b", {0, 0, 5}, Vec3(1));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(physics().raycast({nan, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
  EXPECT_TRUE(physics().raycastAll({0, 0, 0}, {nan, 0, 1}).empty());
  EXPECT_TRUE(physics().overlapSphere({0, 0, 5}, -1.0f).empty());
  EXPECT_TRUE(physics().overlapBox({0, 0, 5}, {nan, 1, 1}).empty());
  log::Capture capture;
  auto hit = physics().sphereCast({0, 0, 0}, 0.0f, {0, 0, 1});  // falls back to a ray
  ASSERT_TRUE(hit);
  EXPECT_TRUE(capture.contains("sphereCast"));
}

TEST_F(QueryTest, MeshColliderIsHitAndBrokenTrianglesAreSkipped) {
  TriangleSoup ground;
  ground.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // The first two triangles form the 10 m square. One bad index must cost only its own triangle,
  // not the whole mesh.
  ground.indices = {0, 2, 1, 0, 3, 2, 0, 1, 99};  // the last one points past the vertices
  log::Capture capture;
  GameObject& o = rt().createObject("ground");
  o.transform().setPosition({0, -1, 0});
  o.addComponent<MeshCollider>(ground);
  auto hit = physics().raycast({1, 5, 1}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &o);
  EXPECT_NEAR(hit->point.y, -1.0f, 1e-3f);
  EXPECT_TRUE(capture.contains("skipped 1 broken"));

  GameObject& empty = rt().createObject("empty");
  empty.addComponent<MeshCollider>(TriangleSoup{});
  // The ground lies 1 m down, beyond this sphere's 0.5 m, so a hit could come only from the empty
  // mesh.
  EXPECT_EQ(physics().overlapSphere({0, 0, 0}, 0.5f).size(), 0u);
  EXPECT_TRUE(capture.contains("no usable triangles"));
}

// A big concave mesh's tree is built once and shared with a collider of the very same
// triangles; a mesh that differs in one corner gets a tree of its own, and a shared tree
// outlives the collider that built it.
TEST_F(QueryTest, MeshTreesAreSharedOnlyBetweenIdenticalMeshes) {
  // Empties the cache and its counts, so that the totals below don't depend on what ran earlier.
  TriangleBvhCache::clear();
  auto grid = [](float bump) {  // 24 x 24 cells of 1 m, a bump at the cell (10, 10)
    TriangleSoup soup;
    // Neighbouring cells ask for the same corner and get the same height, so the bump raises that
    // corner in each triangle that uses it and the surface stays closed.
    auto at = [bump](int x, int z) { return Vec3(x, x == 10 && z == 10 ? bump : 0.0f, z); };
    for (int z = 0; z < 24; ++z)
      for (int x = 0; x < 24; ++x) {
        soup.addTriangle(at(x, z), at(x, z + 1), at(x + 1, z + 1));
        soup.addTriangle(at(x, z), at(x + 1, z + 1), at(x + 1, z));
      }
    return soup;
  };
  // The grid has 24 * 24 * 2 = 1152 triangles. Were it below the cache's threshold, the counts
  // below would say nothing about sharing.
  ASSERT_GE(grid(0).triangleCount(), TriangleBvhCache::kMinTriangles);
  struct Case {
    const char* name;
    float bump;
    Vec3 at;
    // Running totals, not per case: the raised mesh takes built to 2 while reused stays at 1.
    std::size_t built, reused;  // counts after this one is in the world
  };
  const Case cases[] = {
      {"first", 0.0f, {0, 0, 0}, 1, 0},
      {"same triangles elsewhere", 0.0f, {100, 0, 0}, 1, 1},
      {"one corner raised", 2.0f, {200, 0, 0}, 2, 1},
  };
  std::vector<GameObject*> made;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = rt().createObject(c.name);
    o.transform().setPosition(c.at);
    o.addComponent<MeshCollider>(grid(c.bump));
    made.push_back(&o);
    // The ray drops outside all three grids, so it must hit nothing.
    EXPECT_FALSE(physics().raycast({-50, 50, -50}, {0, -1, 0}));  // syncs the world
    EXPECT_EQ(TriangleBvhCache::built(), c.built);
    EXPECT_EQ(TriangleBvhCache::reused(), c.reused);
  }
  // Destroys the collider whose mesh built the shared tree. The second one uses the same tree and
  // must still answer rays.
  rt().destroy(*made[0]);
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first ray lands well away from the bump, the second right on the corner (10, 10), where
    // the height is 0 for the plain grid and 2 for the raised one.
    auto flat = physics().raycast(c.at + Vec3(20.5f, 10, 20.25f), {0, -1, 0});
    auto bump = physics().raycast(c.at + Vec3(10, 10, 10), {0, -1, 0});
    if (std::string(c.name) == "first") {
      EXPECT_FALSE(flat || bump) << "destroyed";
      continue;
    }
    ASSERT_TRUE(flat && bump);
    EXPECT_EQ(flat->gameObject->name(), c.name);
    EXPECT_NEAR(flat->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(bump->point.y, c.bump, 1e-3f);
  }
  TriangleBvhCache::clear();
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

TEST_F(QueryTest, OddColliderSizesAreLoggedAndStillCollide) {
  struct Case {
    const char* what;
    void (*add)(GameObject&);
    const char* message;
    // Shows which size was used in the end: the box counts as 2 m wide (5 - 1 = 4), and the NaN
    // radius becomes 0.5 (5 - 0.5 = 4.5).
    float distance;  // from a ray along +z started 5 m before the object
  };
  const Case cases[] = {
      {"negative box", [](GameObject& o) { o.addComponent<BoxCollider>(Vec3(-2, 2, -2)); }, "negative size", 4.0f},
      {"bad capsule axis", [](GameObject& o) { o.addComponent<CapsuleCollider>(0.5f, 4.0f, 7); }, "direction 7",
       3.0f},  // clamped to z: 4 m long along the ray
      {"nan sphere", [](GameObject& o) {
         o.addComponent<SphereCollider>(std::numeric_limits<float>::quiet_NaN());
       }, "radius nan", 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case, so that a warning from an earlier one can't satisfy the
    // check.
    log::Capture capture;
    GameObject& o = rt().createObject(c.what);
    o.transform().setPosition({0, 0, 5});
    c.add(o);
    auto hit = physics().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_TRUE(capture.contains(c.message)) << (capture.warnings().empty() ? "" : capture.warnings().back());
    // Removed before the next case, whose object stands at the same place and would otherwise
    // share the ray with this one.
    rt().destroy(o);
    frames(1);
  }
}

TEST_F(QueryTest, ConcaveMeshOnADynamicBodyUsesItsHull) {
  TriangleSoup tetra;
  tetra.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  tetra.indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  log::Capture capture;
  GameObject& o = rt().createObject("rock");
  o.transform().setPosition({0, 5, 0});
  o.addComponent<MeshCollider>(tetra);
  Rigidbody& rb = o.addComponent<Rigidbody>();
  // At x = z = 0.2 the ray comes down within the corner's 1 m legs, since 0.2 + 0.2 is less than
  // 1, so it strikes the slanted face.
  EXPECT_EQ(physics().raycast({0.2f, 10, 0.2f}, {0, -1, 0})->rigidbody, &rb);
  EXPECT_TRUE(capture.contains("convex hull"));
  seconds(0.5);
  // Half a second of free fall covers about 1.23 m, which takes it from 5 to roughly 3.8.
  EXPECT_LT(o.transform().position().y, 4.0f);  // it falls like any body

  // A kinematic mesh keeps its triangles; made dynamic later it switches to the hull and says so.
  rb.setKinematic(true);
  // Drops the first rock's hull message; the check at the end must see one caused by the second
  // rock.
  capture.clear();
  GameObject& k = rt().createObject("kinematic rock");
  k.transform().setPosition({10, 0, 0});
  k.addComponent<MeshCollider>(tetra);
  Rigidbody& kb = k.addComponent<Rigidbody>();
  // Made kinematic before the first query, so that query meets the mesh in its kinematic form. The
  // switch back then has to change the shape, and the ray must hit before and after.
  kb.setKinematic(true);
  EXPECT_TRUE(physics().raycast({10.2f, 5, 0.2f}, {0, -1, 0}));
  kb.setKinematic(false);
  EXPECT_TRUE(physics().raycast({10.2f, 5, 0.2f}, {0, -1, 0}));
  EXPECT_TRUE(capture.contains("convex hull"));
}

}  // namespace
}  // namespace rl::test
