/*
 * Walks a player motor over a flat floor with virtual input and checks its position and state
 * flags. The fixture lays the floor, and each test adds a player whose input state sits on the
 * same object as the motor. Input is set, simulated time is run, and only then are results read,
 * since speed, height and ground contact take several frames to change. Axes and buttons stay as
 * set until the test changes them.
 */
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/PlayerMotor.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace rl::test {
namespace {

class PlayerMotorTest : public RuntimeFixture {
 protected:
  static constexpr const char* kSpeedKey = "test_walk_speed";
  // The box is 1 thick and centred at y = -0.5, so its top is at y = 0 and a standing player's
  // feet should read about zero.
  PlayerMotorTest() {
    GameObject& ground = rt().createObject("Ground");
    ground.addComponent<BoxCollider>(Vec3(100.0f, 1.0f, 100.0f), Vec3(0.0f, -0.5f, 0.0f));
  }
  // The speed key is set inside the build bracket so that the motor finds it when it starts.
  // walkSpeed is already worked out on return, so the setting must be stored first.
  PlayerMotor& makePlayer(const Vec3& feet) {
    GameObject& player = rt().createObject("Player");
    player.setTag("Player");
    player.setLayer(11);
    player.transform().setPosition(feet);
    player.addComponent<InputState>();
    rt().beginBuild();
    PlayerMotor& motor = player.addComponent<PlayerMotor>();
    motor.speedKey = kSpeedKey;
    rt().endBuild();
    return motor;
  }
  InputSystem& input() { return rt().system<InputSystem>(); }
};

TEST_F(PlayerMotorTest, WalksAtTheSavedSpeedSettingOnTheGround) {
  // The saved setting is a position between the two walk speeds, not a speed: 0 gives the minimum
  // and 1 the maximum.
  for (float setting : {0.0f, 1.0f}) {
    store().setFloat(kSpeedKey, setting);
    PlayerMotor& motor = makePlayer(Vec3(setting * 10.0f, 0.2f, 0));
    float expected = setting == 0.0f ? motor.minWalkSpeed : motor.maxWalkSpeed;
    EXPECT_FLOAT_EQ(motor.walkSpeed, expected);
    seconds(0.5);  // settle on the ground
    EXPECT_TRUE(motor.grounded);
    EXPECT_NEAR(motor.transform().position().y, 0.0f, 0.03);

    input().setVirtualAxis("Vertical", 1.0f);
    // The first second is left out of the measurement because it contains the acceleration; the
    // distance covered in the next one equals the speed.
    seconds(1.0);  // get up to speed
    Vec3 start = motor.transform().position();
    seconds(1.0);
    float travelled = motor.transform().position().z - start.z;
    EXPECT_NEAR(travelled, expected, 0.15) << "setting " << setting;
    EXPECT_TRUE(motor.moving);
    EXPECT_TRUE(motor.grounded);
    input().setVirtualAxis("Vertical", 0.0f);
    seconds(0.5);
    EXPECT_FALSE(motor.moving);
    rt().destroy(motor.gameObject());
    frames(1);
  }
}

TEST_F(PlayerMotorTest, IsHeldStillAtAPost) {
  PlayerMotor& motor = makePlayer(Vec3(0, 5.0f, 0));  // a tower post: nothing below
  motor.heldStill = true;
  input().setVirtualAxis("Vertical", 1.0f);
  input().setVirtualAxis("Horizontal", 1.0f);
  input().pressVirtualButton("Jump");
  seconds(1.0);
  // Compared exactly: neither gravity, walking nor the jump button may move a held player at all.
  EXPECT_EQ(motor.transform().position(), Vec3(0, 5.0f, 0));
  EXPECT_FALSE(motor.moving);
  EXPECT_FALSE(motor.sprinting);

  // Released, it falls to the ground and walks.
  motor.heldStill = false;
  input().releaseVirtualButton("Jump");
  // Both axes are still pushed from before, so it walks on by itself once it may move.
  seconds(2.0);
  EXPECT_TRUE(motor.grounded);
  EXPECT_NEAR(motor.transform().position().y, 0.0f, 0.03);
  EXPECT_GT(motor.transform().position().z, 2.0f);
}

TEST_F(PlayerMotorTest, WallsStopItAndItSlidesAlongThem) {
  GameObject& wall = rt().createObject("Wall");
  wall.addComponent<BoxCollider>(Vec3(20.0f, 3.0f, 0.4f));
  wall.transform().setPosition(Vec3(0, 1.5f, 3.0f));
  PlayerMotor& motor = makePlayer(Vec3(0, 0.05f, 0));
  frames(5);
  input().setVirtualAxis("Vertical", 1.0f);
  input().setVirtualAxis("Horizontal", 0.5f);
  seconds(3.0);
  Vec3 p = motor.transform().position();
  // The wall is 0.4 thick and centred at z = 3, so its near face is at 2.8, and the player's
  // centre must stay a radius short of that.
  EXPECT_LE(p.z, 3.0f - 0.2f - motor.radius + 0.01f);  // never inside the wall
  EXPECT_GT(p.z, 2.2f);                                  // but right up against it
  EXPECT_GT(p.x, 2.0f);                                  // sliding sideways along it
}

TEST_F(PlayerMotorTest, CrouchProneSprintAndJumpSetTheFlags) {
  PlayerMotor& motor = makePlayer(Vec3(0, 0.05f, 0));
  seconds(0.3);
  input().pressVirtualButton("Sprint");
  input().setVirtualAxis("Vertical", 1.0f);
  seconds(0.5);
  EXPECT_TRUE(motor.sprinting);
  motor.canSprint = false;  // the weapon forbids it while firing
  // The sprint button is still held, so the flag has to drop because of canSprint alone.
  frames(2);
  EXPECT_FALSE(motor.sprinting);
  input().releaseVirtualButton("Sprint");
  input().setVirtualAxis("Vertical", 0.0f);
  motor.canSprint = true;

  input().pressVirtualButton("Crouch");
  // A tap lasts two frames, so the press is seen in a frame before the release comes. Crouch and
  // prone stay on after the button is let go.
  frames(2);
  input().releaseVirtualButton("Crouch");
  seconds(0.5);
  EXPECT_TRUE(motor.crouched);
  // The height moves gradually, hence the half second before it is compared.
  EXPECT_NEAR(motor.height(), motor.crouchHeight, 0.01);
  EXPECT_LT(motor.heightModifier, 0.0f);

  input().pressVirtualButton("Prone");
  frames(2);
  input().releaseVirtualButton("Prone");
  seconds(0.5);
  EXPECT_TRUE(motor.prone);
  // Prone replaces crouch; the two flags are not set together.
  EXPECT_FALSE(motor.crouched);

  // A jump stands up first; the next one leaves the ground.
  for (int i = 0; i < 2; ++i) {
    input().pressVirtualButton("Jump");
    frames(2);
    input().releaseVirtualButton("Jump");
    seconds(0.5);
  }
  EXPECT_FALSE(motor.prone);
  input().pressVirtualButton("Jump");
  frames(2);
  input().releaseVirtualButton("Jump");
  // Early enough to catch the player in the air; the longer wait below then covers the landing.
  frames(10);
  EXPECT_FALSE(motor.grounded);
  EXPECT_TRUE(motor.jumping);
  EXPECT_GT(motor.transform().position().y, 0.3f);
  seconds(1.5);
  EXPECT_TRUE(motor.grounded);
  EXPECT_FALSE(motor.jumping);
}

}  // namespace
}  // namespace rl::test
