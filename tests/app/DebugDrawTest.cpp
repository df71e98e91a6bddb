/*
 * Builds a navmesh from one box collider, then checks that the debug line count is zero while
 * drawing is off, rises when it is switched on and returns to zero afterwards.
 */
#include "RuntimeFixture.h"

#include "DebugDrawSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

namespace rl::test {
namespace {

using DebugDrawTest = RuntimeFixture;

TEST_F(DebugDrawTest, CollidersAndNavMeshBecomeLinesOnlyWhileEnabled) {
  rt().system<Renderer>();
  GameObject& ground = rt().createObject("ground");
  ground.addComponent<BoxCollider>(Vec3(20.0f, 1.0f, 20.0f), Vec3(0.0f, -0.5f, 0.0f));
  frames(2);
  TriangleSoup soup;
  rt().system<PhysicsWorld>().collectStaticGeometry(soup);
  ASSERT_GT(soup.triangleCount(), 0u);
  ASSERT_TRUE(rt().system<NavWorld>().build(soup).ok);

  // Collider and navmesh already exist here, so the first zero count comes from the switch and not
  // from an empty world.
  auto& debug = rt().system<app::DebugDrawSystem>();
  frames(1);
  EXPECT_EQ(debug.lastLineCount(), 0u);
  debug.setEnabled(true);
  frames(1);
  std::size_t both = debug.lastLineCount();
  // Strictly more than 12, because the box's own edges alone would already give 12.
  EXPECT_GT(both, 12u) << "a box is 12 edges; the navmesh adds its polygons";
  debug.setEnabled(false);
  frames(1);
  EXPECT_EQ(debug.lastLineCount(), 0u);
}

}  // namespace
}  // namespace rl::test
