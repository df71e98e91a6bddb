/*
 * Drives the look control with virtual axes over simulated frames and checks the angles that reach
 * the scene nodes. Yaw is read from the player and pitch from its child camera, so each test first
 * builds that pair. The control keeps a wished angle and a smoothed, shown one, which is why
 * checks on the nodes wait for settling or allow more tolerance. Later tests put the view at fixed
 * angles through the camera mover and read named buttons through the input state. An axis keeps
 * its value until it is set again, so tests put it back to zero themselves.
 */
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerCameraMover.h"
#include "platform/input/InputSystem.h"

#include <cmath>

namespace rl::test {
namespace {

class PlayerLookControlTest : public RuntimeFixture {
 protected:
  static constexpr const char* kSensitivityKey = "test_sensitivity";
  // The pitch object and key are filled in between beginBuild and endBuild, so they are in place
  // when the component starts. The saved sensitivity has been read by the time this returns: store
  // it before the call.
  LookControl& makeLook() {
    rt().beginBuild();
    GameObject& player = rt().createObject("Player");
    GameObject& camera = rt().createObject("Camera", &player.transform());
    LookControl& look = player.addComponent<LookControl>();
    look.pitchObject = &camera;
    look.sensitivityKey = kSensitivityKey;
    camera_ = &camera;
    rt().endBuild();
    return look;
  }
  InputSystem& input() { return rt().system<InputSystem>(); }
  // The yaw and pitch the player and camera nodes show, in (-180, 180].
  float nodeYaw(const LookControl& look) const { return deltaAngle(0.0f, look.transform().localEulerAngles().y); }
  float nodePitch() const { return deltaAngle(0.0f, camera_->transform().localEulerAngles().x); }

  // Set by makeLook to the newest camera; nodePitch must not be called before that.
  GameObject* camera_ = nullptr;
};

TEST_F(PlayerLookControlTest, TurnsWithTheLookAxesAtTheSavedSensitivity) {
  for (float sens : {0.5f, 1.0f, 2.0f}) {
    store().setFloat(kSensitivityKey, sens);
    LookControl& look = makeLook();
    EXPECT_FLOAT_EQ(look.sensitivity, sens);
    // Ten frames of one unit right and half a unit up, as a touch pad or stick would give.
    input().setVirtualAxis("Mouse X", 1.0f);
    input().setVirtualAxis("Mouse Y", 0.5f);
    frames(10);
    input().setVirtualAxis("Mouse X", 0.0f);
    input().setVirtualAxis("Mouse Y", 0.0f);
    frames(60);  // let the smoothing settle
    // Axis units add up per frame and are not scaled by frame time: at sensitivity 0.5, ten frames
    // of one unit make 5 units, times degreesPerUnit.
    float expectedYaw = 10.0f * sens * look.degreesPerUnit;
    // The wished yaw is exact at once, so its tolerance is tight; the node follows through the
    // smoothing and gets a wider one.
    EXPECT_NEAR(look.yaw, expectedYaw, 1e-3) << "sensitivity " << sens;
    EXPECT_NEAR(nodeYaw(look), expectedYaw, 0.05) << "sensitivity " << sens;
    EXPECT_NEAR(nodePitch(), -0.5f * expectedYaw, 0.05) << "up looks up: negative pitch";
    // The old player goes before the next pass builds another, so two controls don't read the same
    // axes.
    rt().destroy(look.gameObject());
    frames(1);
  }
}

TEST_F(PlayerLookControlTest, StaysWithinItsLimits) {
  LookControl& look = makeLook();
  look.limitYaw = true;
  look.minimumYaw = -30.0f;
  look.maximumYaw = 40.0f;
  // Down is positive pitch, so this drives the view into maximumPitch, not the minimum.
  input().setVirtualAxis("Mouse Y", -100.0f);  // hard down
  input().setVirtualAxis("Mouse X", 100.0f);
  for (int i = 0; i < 30; ++i) {
    frames(1);
    // Checked after every frame, so a smoothing overshoot on the way to the limit would show too.
    ASSERT_LE(nodePitch(), look.maximumPitch + 1e-3);
    ASSERT_LE(nodeYaw(look), 40.0f + 1e-3);
  }
  EXPECT_NEAR(nodePitch(), look.maximumPitch, 0.01);
  EXPECT_NEAR(nodeYaw(look), 40.0f, 0.01);
  // Recoil can't push the view past the limit either.
  look.recoilY = -50.0f;
  frames(1);
  EXPECT_LE(nodePitch(), look.maximumPitch + 1e-3);
  look.recoilY = 0.0f;

  input().setVirtualAxis("Mouse Y", 100.0f);
  input().setVirtualAxis("Mouse X", -100.0f);
  frames(30);
  // The wished angle has to be clamped as well as the shown one. Unclamped, 31 frames at +100 and
  // 30 at -100 would leave the yaw at +100 units, still on the right-hand side instead of at -30.
  EXPECT_NEAR(nodePitch(), look.minimumPitch, 0.01);
  EXPECT_NEAR(nodeYaw(look), -30.0f, 0.01);
}

TEST_F(PlayerLookControlTest, SmoothingIsTheSameAtAnyFrameRate) {
  float shown[2];
  int n = 0;
  for (double dt : {1.0 / 30.0, 1.0 / 144.0}) {
    LookControl& look = makeLook();
    look.yaw = 60.0f;  // a sudden wish, as one big mouse flick gives
    // 0.1 s is 3 frames at 30 Hz but about 14 at 144 Hz. A smoothing that closed a fixed share of
    // the gap per frame would give clearly different angles.
    seconds(0.1, dt);
    shown[n++] = look.shownYaw();
    rt().destroy(look.gameObject());
    frames(1);
  }
  // The comparison must fall in mid-turn: once both had settled at 60 they would agree whatever
  // the smoothing did.
  EXPECT_GT(shown[0], 30.0f);
  EXPECT_LT(shown[0], 60.0f);
  EXPECT_NEAR(shown[0], shown[1], 1.0f);
}

TEST_F(PlayerLookControlTest, RecoilKicksTheViewAndWearsOff) {
  LookControl& look = makeLook();
  look.recoilY = 4.0f;
  look.recoilX = 2.0f;
  frames(1);
  // The bounds sit below the full kick of 4 and 2 degrees, which leaves room for it to be eased
  // within the first frame.
  EXPECT_LT(nodePitch(), -3.0f);  // lifted
  EXPECT_GT(nodeYaw(look), 1.5f);
  seconds(1.0);
  EXPECT_NEAR(nodePitch(), 0.0f, 0.01);
  EXPECT_NEAR(nodeYaw(look), 0.0f, 0.01);
}

TEST_F(PlayerLookControlTest, DisabledLookIgnoresInputAndBrokenSensitivityFallsBack) {
  LookControl& look = makeLook();
  look.setEnabled(false);
  input().setVirtualAxis("Mouse X", 5.0f);
  frames(10);
  // The wished yaw itself must stay at zero, not just the node.
  EXPECT_FLOAT_EQ(look.yaw, 0.0f);
  input().setVirtualAxis("Mouse X", 0.0f);

  // Capture starts before makeLook because the sensitivity is read, and the complaint logged,
  // during the build.
  log::Capture capture;
  store().setFloat(kSensitivityKey, -1.0f);
  LookControl& other = makeLook();
  EXPECT_FLOAT_EQ(other.sensitivity, 1.0f);
  EXPECT_TRUE(capture.contains(kSensitivityKey));
}

TEST_F(PlayerLookControlTest, StartingAnglesBySetIndex) {
  struct Case {
    const char* mode;
    int index;
    float yaw;
  };
  // Index 9 lies past the listed sniper sets and gets the same 90 degrees as index 4.
  const Case cases[] = {
      {"Sniper", 0, -175.0f}, {"Sniper", 1, 91.056f}, {"Sniper", 2, 80.058f}, {"Sniper", 3, -35.0f},
      {"Sniper", 4, 90.0f},   {"Sniper", 9, 90.0f},   {"Gunner", 0, 180.0f},  {"Gunner", 2, 180.0f},
      {"Gunner", 3, 240.0f},  {"Gunner", 4, 90.0f},
  };
  LookControl& look = makeLook();
  GameObject& weapon = rt().createObject("Weapon", &camera_->transform());
  auto& mover = look.gameObject().addComponent<PlayerCameraMover>();
  mover.cameraObject = camera_;
  mover.weaponObject = &weapon;
  GameObject& post = rt().createObject("Post");
  // The post is turned to 33 degrees, which matches no case, so a yaw taken from the post instead
  // of the set index would fail.
  post.transform().setEulerAngles(Vec3(0, 33, 0));
  for (const Case& c : cases) {
    mover.mode = c.mode;
    (mover.mode == "Gunner" ? mover.gunnerSetIndex : mover.sniperSetIndex) = c.index;
    // Leftover pitch and recoil from before the move; moveToPoint has to clear both.
    look.pitch = 20.0f;
    look.recoilY = 3.0f;
    mover.moveToPoint(post.transform());
    EXPECT_FLOAT_EQ(look.startingYaw, c.yaw) << c.mode << " " << c.index;
    EXPECT_FLOAT_EQ(look.startingPitch, 0.0f);
    // No frame has run since the move, so the view must jump there without smoothing. deltaAngle
    // handles the wrap: 240 is read back from the node as -120, and the difference is 0.
    EXPECT_NEAR(deltaAngle(c.yaw, nodeYaw(look)), 0.0f, 0.01) << c.mode << " " << c.index;
    EXPECT_NEAR(nodePitch(), 0.0f, 0.01);
    EXPECT_FLOAT_EQ(look.recoilY, 0.0f);
    frames(2);  // the view stays where it was put
    EXPECT_NEAR(deltaAngle(c.yaw, nodeYaw(look)), 0.0f, 0.01) << c.mode << " " << c.index;
  }
  log::Capture capture;
  EXPECT_FLOAT_EQ(PlayerCameraMover::startingYaw("Sniper", -1), 90.0f);
  EXPECT_TRUE(capture.contains("negative"));
}

TEST_F(PlayerLookControlTest, InputStateReadsNamedButtonsHeldAndPressed) {
  GameObject& player = rt().createObject("Player");
  InputState& state = player.addComponent<InputState>();
  // Buttons the default bindings lack were added, so the keyboard reaches them too.
  EXPECT_NE(input().buttonBinding("Melee"), nullptr);
  EXPECT_NE(input().buttonBinding("Flashlight"), nullptr);

  input().pressVirtualButton("Fire1");
  // Button states are refreshed by a frame: pressed and released hold for the frame of the change,
  // held for as long as the button is down.
  frames(1);
  EXPECT_TRUE(state.fire.held);
  EXPECT_TRUE(state.fire.pressed);
  frames(1);
  EXPECT_TRUE(state.fire.held);
  EXPECT_FALSE(state.fire.pressed);
  input().releaseVirtualButton("Fire1");
  frames(1);
  EXPECT_FALSE(state.fire.held);
  EXPECT_TRUE(state.fire.released);

  input().injectKey(Key::G, true);  // grenade hold from the keyboard
  input().injectMouseButton(MouseButton::Right, true);  // zoom from the mouse
  input().injectGamepadButton(0, GamepadButton::X, true);  // reload from the pad
  frames(1);
  EXPECT_TRUE(state.grenadeHold.pressed);
  EXPECT_TRUE(state.zoom.pressed);
  EXPECT_TRUE(state.reload.pressed);

  state.inputEnabled = false;
  // The key and mouse button are still down here, so the held flags are cleared by the switch and
  // not by a release.
  frames(1);
  EXPECT_FALSE(state.grenadeHold.held);
  EXPECT_FALSE(state.zoom.held);
}

}  // namespace
}  // namespace rl::test
