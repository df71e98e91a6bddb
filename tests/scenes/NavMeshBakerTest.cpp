/*
 * Builds small scenes from box colliders and checks what NavMeshBaker leaves in the runtime's
 * NavWorld. The baker works once its scene is loaded and frames have run, so each test registers a
 * scene, loads it, runs two frames and then asks NavWorld.
 */
#include "RuntimeFixture.h"

#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/NavMeshBaker.h"

namespace rl::test {
namespace {

using NavMeshBakerTest = RuntimeFixture;

TEST_F(NavMeshBakerTest, SceneCollidersBecomeTheNavMeshAndAgentsWalkAroundWalls) {
  rt().registerScene("yard", [](Runtime& r) {
    // The box is centred half a unit down and one unit thick, so its top lies at y = 0, the height
    // of the points asked about below.
    r.createObject("ground").addComponent<BoxCollider>(Vec3(40, 1, 40), Vec3(0, -0.5f, 0));
    GameObject& wall = r.createObject("wall");
    wall.transform().setPosition({0, 1.5f, 0});
    wall.addComponent<BoxCollider>(Vec3(12, 3, 1));
    GameObject& soldier = r.createObject("soldier");
    soldier.setLayer(13);
    soldier.addComponent<BoxCollider>(Vec3(1, 2, 1));  // a mover: not part of the mesh
    soldier.transform().setPosition({0, 1, -8});
    r.createObject("baker").addComponent<NavMeshBaker>();
  });
  rt().loadScene("yard");
  frames(2);
  ASSERT_TRUE(rt().system<NavWorld>().hasNavMesh());

  auto path = rt().system<NavWorld>().findPath({0, 0, -5}, {0, 0, 5});
  ASSERT_GE(path.size(), 3u) << "the wall forces a way round";
  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  // The straight line is 10 long, but the wall spans x from -6 to 6: round an end it is at least 2
  // * sqrt(36 + 25), about 15.6.
  EXPECT_GT(length, 12.0f);
  EXPECT_TRUE(rt().system<NavWorld>().isOnNavMesh({0, 0, -8})) << "the soldier's box is no obstacle";
}

TEST_F(NavMeshBakerTest, SceneWithoutGroundSaysSoAndLeavesNoMesh) {
  log::Capture capture;
  rt().registerScene("void", [](Runtime& r) { r.createObject("baker").addComponent<NavMeshBaker>(); });
  rt().loadScene("void");
  frames(2);
  EXPECT_FALSE(rt().system<NavWorld>().hasNavMesh());
  EXPECT_TRUE(capture.contains("navmesh not built"));
}

}  // namespace
}  // namespace rl::test
