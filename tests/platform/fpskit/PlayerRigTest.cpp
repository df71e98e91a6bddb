/*
 * Builds a whole player rig and checks that its parts work together. Shots are rays limited to the
 * player's two collision layers, with the damage passed to the component found on the collider
 * that was hit. The look test feeds the mouse axis and reads the rotation of the root and camera.
 * Both tests hold the motor still so that the rig stays where it was built.
 */
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerLeanCollider.h"
#include "platform/fpskit/PlayerMotor.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace rl::test {
namespace {

class PlayerRigTest : public RuntimeFixture {};

// A soldier's shot: a ray against the player's layers, damage through what it hits.
bool shootAt(Runtime& rt, const Vec3& from, const Vec3& to, float damage) {
  auto& physics = rt.system<PhysicsWorld>();
  // Only the player's own layers are tested, so the ground or any other collider cannot stop the
  // ray.
  uint32_t mask = (1u << PlayerRig::kBodyLayer) | (1u << PlayerRig::kLeanLayer);
  auto hit = physics.raycast(from, glm::normalize(to - from), 200.0f, mask);
  if (!hit) return false;
  // The lean zone is looked for on the struck object itself; otherwise the body is searched for
  // upwards through the parents, as the capsule may sit below it.
  if (auto* lean = hit->collider->gameObject().getComponent<PlayerLeanCollider>()) {
    lean->ApplyDamage(damage, from);
    return true;
  }
  auto* body = hit->collider->gameObject().getComponentInParent<PlayerBody>();
  if (!body) return false;
  body->ApplyDamage(damage, from);
  return true;
}

TEST_F(PlayerRigTest, EnemyRaysFindTheBodyThroughBothPlayerLayers) {
  // The armour is stored before the build, under the key passed to it.
  store().setFloat("test_armour", 30.0f);
  GameObject& ground = rt().createObject("Ground");
  ground.addComponent<BoxCollider>(Vec3(60.0f, 1.0f, 60.0f), Vec3(0.0f, -0.5f, 0.0f));
  PlayerRig rig = PlayerRig::build(rt(), Vec3(0, 0, 0), 0.0f, {"test_armour", "", "", "", ""});
  rig.motor->heldStill = true;
  frames(3);
  ASSERT_TRUE(rig.root->compareTag("Player"));

  EXPECT_TRUE(shootAt(rt(), Vec3(0, 0.6f, 20), Vec3(0, 0.6f, 0), 20));  // legs: the capsule
  EXPECT_TRUE(shootAt(rt(), Vec3(0, 1.45f, 20), Vec3(0, 1.45f, 0), 20));  // chest: the lean zone
  // Both shots draw on one pool: the first 20 leaves 10 of the 30 armour, the second uses up that
  // 10 and takes the other 10 from the hit points, ending at 90.
  EXPECT_FLOAT_EQ(rig.body->armour, 0.0f);
  EXPECT_FLOAT_EQ(rig.body->hitPoints, 90.0f);
  EXPECT_FALSE(shootAt(rt(), Vec3(5, 1.0f, 20), Vec3(5, 1.0f, 0), 20));  // a miss
}

TEST_F(PlayerRigTest, LookTurnsTheRootAndPitchesTheCamera) {
  PlayerRig rig = PlayerRig::build(rt(), Vec3(0, 0, 0), 30.0f);
  rig.motor->heldStill = true;
  frames(1);
  // The third build argument is the starting yaw, and it is already shown after one frame.
  EXPECT_NEAR(deltaAngle(30.0f, rig.root->transform().eulerAngles().y), 0.0f, 0.01);
  auto& input = rt().system<InputSystem>();
  input.setVirtualAxis("Mouse Y", -2.0f);
  frames(5);
  input.setVirtualAxis("Mouse Y", 0.0f);
  frames(60);
  // Looking down: the camera's forward points below the horizon.
  EXPECT_LT(rig.camera->transform().forward().y, -0.3f);
}

}  // namespace
}  // namespace rl::test
