/*
 * Checks the physics world's query side against small scenes: triangles gathered from static
 * colliders, debug lines, raycasts after a collider changes, and contact reports on bodies with
 * child colliders. The tests place boxes and spheres with the fixture's helpers, step the world
 * where a change needs a fixed step to show, then mostly read the outcome back by raycast.
 * Expected distances and corners are worked out by hand from the sizes in each setup, so changing
 * a size or position means working out the numbers under it again.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace rl::test {
namespace {

using WorldToolsTest = PhysicsScene;

// Signed volume of a closed soup: positive when every triangle winds outward.
float volume(const TriangleSoup& soup, std::size_t firstTriangle, std::size_t count) {
  // Adds up the signed volume of the tetrahedron that each triangle forms with the origin.
  // Whatever lies outside the solid cancels out, wherever the origin is, but that holds just for a
  // range covering one whole closed surface, which is why the floor and the capsule are measured
  // apart and the lone ramp triangle is not measured.
  float v = 0.0f;
  for (std::size_t t = firstTriangle; t < firstTriangle + count; ++t) {
    const Vec3& a = soup.vertices[soup.indices[3 * t]];
    const Vec3& b = soup.vertices[soup.indices[3 * t + 1]];
    const Vec3& c = soup.vertices[soup.indices[3 * t + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0f;
  }
  return v;
}

TEST_F(WorldToolsTest, StaticGeometryHoldsSolidStaticCollidersInWorldSpace) {
  GameObject& floor = box("floor", {10, -0.5f, 0}, {4, 1, 2}, 0);
  floor.transform().setLocalScale({2, 1, 1});  // lossy scale counts: 8 x 1 x 2
  // This trigger, the crate with a body and the layer 5 box must all stay out of the first
  // collection. A stray unit box would add 1 to the capsule's volume below and push it past its
  // upper bound.
  box("trigger", {0, 0, 0}, Vec3(1)).getComponent<BoxCollider>()->setTrigger(true);
  body(box("crate", {0, 3, 0}, Vec3(1)));
  box("other layer", {0, 0, 20}, Vec3(1), 5);
  GameObject& pillar = rt().createObject("pillar");
  pillar.transform().setPosition({-5, 1, 0});
  pillar.addComponent<CapsuleCollider>(0.5f, 2.0f);
  TriangleSoup ramp;
  ramp.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}};
  ramp.indices = {0, 1, 2};
  GameObject& mesh = rt().createObject("ramp");
  mesh.transform().setPosition({0, 0, -10});
  mesh.addComponent<MeshCollider>(ramp);

  TriangleSoup out;
  // The mask has a bit for each layer; this one takes every layer except 5, and the last query
  // asks for layer 5 alone.
  physics().collectStaticGeometry(out, ~(1u << 5));
  ASSERT_EQ(out.vertices.size(), out.indices.size());
  Vec3 lo(1e9f), hi(-1e9f);
  for (std::size_t i = 0; i < 12 * 3; ++i) {  // the floor comes first: 12 triangles
    lo = glm::min(lo, out.vertices[out.indices[i]]);
    hi = glm::max(hi, out.vertices[out.indices[i]]);
  }
  // Centre (10, -0.5, 0) with scaled half sizes (4, 0.5, 1) gives the corners (6, -1, -1) and (14,
  // 0, 1).
  EXPECT_NEAR(glm::length(lo - Vec3(6, -1, -1)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(hi - Vec3(14, 0, 1)), 0.0f, 1e-4f);
  // Closed and outward: the box's volume comes out positive and right.
  EXPECT_NEAR(volume(out, 0, 12), 16.0f, 1e-3f);
  // What remains after the floor's 12 triangles and the ramp's one. The ranges used here rely on
  // the order floor, pillar, ramp.
  std::size_t capsuleTriangles = out.triangleCount() - 12 - 1;
  EXPECT_GT(capsuleTriangles, 20u);
  float capsuleVolume = volume(out, 12, capsuleTriangles);
  // A coarse tessellation sits inside the true capsule (0.5 m radius, 1 m between caps).
  const float truth = 3.14159f * 0.25f * 1.0f + 4.0f / 3.0f * 3.14159f * 0.125f;
  // The true volume is about 0.785 + 0.524 = 1.309, so anything from 0.785 up to that passes.
  EXPECT_GT(capsuleVolume, 0.6f * truth);
  EXPECT_LT(capsuleVolume, truth);
  const Vec3& last = out.vertices[out.indices.back()];
  // The ramp's third vertex (0, 1, 1), moved by the object's position (0, 0, -10).
  EXPECT_NEAR(glm::length(last - Vec3(0, 1, -9)), 0.0f, 1e-5f);

  TriangleSoup layer5;
  physics().collectStaticGeometry(layer5, 1u << 5);
  EXPECT_EQ(layer5.triangleCount(), 12u);
}

TEST_F(WorldToolsTest, DebugLinesOnlyWhenSwitchedOn) {
  box("crate", {0, 0, 0}, Vec3(1));
  std::vector<DebugLine> lines;
  physics().collectDebugLines(lines);
  EXPECT_TRUE(lines.empty());
  physics().setDebugDraw(true);
  EXPECT_TRUE(physics().debugDraw());
  physics().collectDebugLines(lines);
  ASSERT_GE(lines.size(), 12u);  // the box's edges at least
  for (const DebugLine& l : lines) {
    // A corner of the unit box is 0.866 from its centre, so 0.9 leaves little room for stray
    // lines.
    EXPECT_LE(glm::length(l.from), 0.9f);
    EXPECT_LE(glm::length(l.to), 0.9f);
  }
}

TEST_F(WorldToolsTest, ChangedShapeAndScaleAreRebuilt) {
  GameObject& o = box("crate", {0, 0, 0}, Vec3(1));
  auto* c = o.getComponent<BoxCollider>();
  // The ray starts at z = -5 and the near face is at -0.5. Size 3 moves that face to -1.5 and
  // centre -1 moves it to -2.5, each seen by the next raycast without a step.
  EXPECT_NEAR(physics().raycast({0, 0, -5}, {0, 0, 1})->distance, 4.5f, 1e-3f);
  c->setSize({1, 1, 3});
  EXPECT_NEAR(physics().raycast({0, 0, -5}, {0, 0, 1})->distance, 3.5f, 1e-3f);
  c->setCenter({0, 0, -1});
  EXPECT_NEAR(physics().raycast({0, 0, -5}, {0, 0, 1})->distance, 2.5f, 1e-3f);
  // Moves and scale changes are picked up at the next fixed step.
  o.transform().setLocalScale({1, 1, 2});  // the centre scales too: z from -5 to 1
  fixedSteps(1);
  EXPECT_NEAR(physics().raycast({0, 0, -8}, {0, 0, 1})->distance, 3.0f, 1e-3f);
  o.transform().setPosition({0, 0, 1});
  fixedSteps(1);
  EXPECT_NEAR(physics().raycast({0, 0, -8}, {0, 0, 1})->distance, 4.0f, 1e-3f);
}

TEST_F(WorldToolsTest, ColliderMovedUnderABodyJoinsIt) {
  // Without gravity the velocity set below is the one thing that moves the cart.
  physics().setGravity({0, 0, 0});
  GameObject& cart = box("cart", {0, 0, 0}, Vec3(1));
  Rigidbody& rb = body(cart);
  GameObject& load = box("load", {0, 2, 0}, Vec3(1));
  EXPECT_EQ(physics().raycast({0, 5, 0}, {0, -1, 0})->rigidbody, nullptr);
  // The cart is at the origin, unturned and unscaled, so the load stays at height 2 whether or not
  // parenting keeps the world position.
  load.transform().setParent(&cart.transform());
  EXPECT_EQ(load.getComponent<Collider>()->attachedRigidbody(), &rb);
  rb.setVelocity({1, 0, 0});
  seconds(1.0);
  EXPECT_NEAR(load.transform().position().x, cart.transform().position().x, 1e-4f);
  EXPECT_GT(load.transform().position().x, 0.9f);
  auto hit = physics().raycast({cart.transform().position().x, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &load);
  EXPECT_EQ(hit->rigidbody, &rb);
}

TEST_F(WorldToolsTest, AnimatedChildColliderMovesWithinItsBody) {
  GameObject& tank = box("tank", {0, 0, 0}, {2, 1, 3});
  Rigidbody& rb = body(tank, 1000.0f, true);
  GameObject& barrel = rt().createObject("barrel", &tank.transform());
  barrel.transform().setLocalPosition({0, 1, 2});
  barrel.addComponent<BoxCollider>(Vec3(0.2f, 0.2f, 2));
  frames(2);
  // The hull ends at z = 1.5 and the barrel spans 1 to 3, so a ray down at z = 2 can meet the
  // barrel alone.
  auto hit = physics().raycast({0, 5, 2}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &barrel);
  EXPECT_EQ(hit->rigidbody, &rb);
  barrel.transform().setLocalPosition({2, 1, 0});  // the turret turned to the right
  fixedSteps(1);
  EXPECT_FALSE(physics().raycast({0, 5, 2}, {0, -1, 0}));  // beyond the hull now
  hit = physics().raycast({2, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &barrel);
  EXPECT_NEAR(hit->point.y, 1.1f, 1e-3f);
}

TEST_F(WorldToolsTest, CollisionOnAChildColliderReachesTheBodyObjectToo) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& truck = rt().createObject("truck");
  truck.transform().setPosition({0, 2, 0});
  GameObject& wheel = rt().createObject("wheel", &truck.transform());
  wheel.addComponent<SphereCollider>(0.5f);
  // The body comes after the wheel's collider, so it has to take in a collider that already exists
  // below it.
  body(truck);
  auto& truckLog = truck.addComponent<ContactLog>();
  auto& wheelLog = wheel.addComponent<ContactLog>();
  seconds(1.5);
  EXPECT_EQ(truckLog.count("CollisionEnter"), 1);
  EXPECT_EQ(wheelLog.count("CollisionEnter"), 1);
}

TEST_F(WorldToolsTest, WorldCanBeTornDownWithEverythingInIt) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  // The ball starts inside the zone's box, so a trigger overlap exists when the runtime goes.
  body(sphere("ball", {0, 1, 0}, 0.5f));
  GameObject& zone = box("zone", {0, 0, 0}, Vec3(3));
  zone.getComponent<BoxCollider>()->setTrigger(true);
  zone.addComponent<ContactLog>();
  seconds(0.5);
  runtime_.reset();  // objects go first, then the world; ASan checks the rest
  runtime_ = std::make_unique<Runtime>();
}

}  // namespace
}  // namespace rl::test
