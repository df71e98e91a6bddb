/*
 * Drives a touch button, a joystick and a look pad with injected fingers and checks the virtual
 * axes and buttons they feed. Each test injects touches, steps frames so that the controls can
 * claim and read them, then asks InputSystem for the owner, axis or button. A control claims a
 * touch where it begins and keeps it while the finger slides elsewhere, so the regions set up in
 * the fixture and the starting points decide which control answers.
 */
#include "RuntimeFixture.h"

#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchJoystick.h"
#include "platform/input/TouchPad.h"

namespace rl::test {
namespace {

class TouchControlsTest : public RuntimeFixture {
 protected:
  TouchControlsTest() {
    Screen::width = 1280;
    Screen::height = 720;
    GameObject& hud = rt().createObject("controls");
    // On this 1280x720 screen the stick covers x 0 to 640 and y 216 to 720, the pad x 640 to 1280
    // at full height. The button's rectangle lies inside the pad's region, so a touch there has
    // two candidates.
    fire_ = &hud.addComponent<TouchButton>(ScreenRegion::pixels({1100, 500}, {1250, 650}), "Fire1");
    stick_ = &hud.addComponent<TouchJoystick>(ScreenRegion::screenUnits({0, 0.3f}, {0.5f, 1}), 100.0f);
    pad_ = &hud.addComponent<TouchPad>(ScreenRegion::screenUnits({0.5f, 0}, {1, 1}), 0.1f);
    hud_ = &hud;
  }
  InputSystem& in() { return rt().system<InputSystem>(); }
  TouchButton* fire_;
  TouchJoystick* stick_;
  TouchPad* pad_;
  GameObject* hud_;
};

TEST_F(TouchControlsTest, JoystickKeepsItsFingerWhileAnotherWorksThePad) {
  in().injectTouch(1, {200, 500}, TouchPhase::Began);  // left: joystick
  in().injectTouch(2, {900, 300}, TouchPhase::Began);  // right: look pad
  frames(1);
  EXPECT_EQ(in().touchOwner(1), stick_);
  EXPECT_EQ(in().touchOwner(2), pad_);

  // The stick finger wanders over to the pad's half; it still steers the stick.
  in().injectTouch(1, {250, 450}, TouchPhase::Moved);
  in().injectTouch(2, {920, 290}, TouchPhase::Moved);
  frames(1);
  // Finger 1 is 50 px right of and 50 px above its starting point: 50 / 100 gives 0.5 on both
  // axes, as screen y grows downwards. Finger 2's step of (20, -10) px times 0.1 gives 2.0 and
  // 1.0.
  EXPECT_NEAR(in().getAxis("Horizontal"), 0.5f, 1e-5);
  EXPECT_NEAR(in().getAxis("Vertical"), 0.5f, 1e-5);
  EXPECT_NEAR(in().getAxis("Mouse X"), 2.0f, 1e-5);
  EXPECT_NEAR(in().getAxis("Mouse Y"), 1.0f, 1e-5);

  in().injectTouch(1, {900, 500}, TouchPhase::Moved);
  frames(1);
  EXPECT_EQ(in().touchOwner(1), stick_);
  EXPECT_NEAR(in().getAxis("Horizontal"), 1.0f, 1e-5);  // clamped to the radius
  EXPECT_FLOAT_EQ(in().getAxis("Mouse X"), 0.0f);  // the pad finger held still

  in().injectTouch(1, {900, 500}, TouchPhase::Ended);
  frames(2);
  EXPECT_FALSE(stick_->active());
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(pad_->active());
  // The finger lifts 20 px further on, and that step must still reach the axis for one frame: 20 *
  // 0.1 = 2.0.
  in().injectTouch(2, {940, 290}, TouchPhase::Ended);
  frames(1);
  EXPECT_NEAR(in().getAxis("Mouse X"), 2.0f, 1e-5);  // the last movement counts
  frames(1);
  EXPECT_FLOAT_EQ(in().getAxis("Mouse X"), 0.0f);
  EXPECT_FALSE(pad_->active());
}

TEST_F(TouchControlsTest, ButtonHoldsItsVirtualButtonAndThePadLeavesItsTouchAlone) {
  in().injectTouch(3, {1150, 550}, TouchPhase::Began);
  frames(1);
  EXPECT_EQ(in().touchOwner(3), fire_);
  frames(1);
  EXPECT_TRUE(in().getButtonDown("Fire1"));
  in().injectTouch(3, {1000, 550}, TouchPhase::Moved);  // slides off: still held
  frames(1);
  EXPECT_TRUE(in().getButton("Fire1"));
  EXPECT_FALSE(pad_->active());
  EXPECT_FLOAT_EQ(in().getAxis("Mouse X"), 0.0f);
  in().injectTouch(3, {1000, 550}, TouchPhase::Ended);
  frames(2);
  EXPECT_FALSE(in().getButton("Fire1"));
}

TEST_F(TouchControlsTest, TouchesOutsideEveryRegionOrStartedElsewhereAreIgnored) {
  // x 200 is left of the pad and y 100 is above 216, so no control can claim the start.
  in().injectTouch(4, {200, 100}, TouchPhase::Began);  // above the stick's region
  frames(1);
  in().injectTouch(4, {300, 500}, TouchPhase::Moved);  // moving into it later does not count
  frames(1);
  EXPECT_EQ(in().touchOwner(4), nullptr);
  EXPECT_FALSE(stick_->active());
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControlsTest, DisablingTheControlsLetsGo) {
  in().injectTouch(1, {200, 500}, TouchPhase::Began);
  in().injectTouch(3, {1150, 550}, TouchPhase::Began);
  frames(1);
  in().injectTouch(1, {300, 500}, TouchPhase::Moved);
  frames(1);
  EXPECT_GT(in().getAxis("Horizontal"), 0.9f);
  hud_->setActive(false);
  frames(1);
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(in().getButton("Fire1"));
  EXPECT_EQ(in().touchOwner(1), nullptr);
  // Finger 1 is still down here, so the move that follows is for a touch a control once owned. The
  // fixture's pointers must not be used after this.
  rt().destroy(*hud_);
  in().injectTouch(1, {310, 500}, TouchPhase::Moved);
  frames(2);  // nothing reads a freed control
}

// The mouse's held button arrives as a touch; the pad leaves it alone unless told, so
// dragging with the mouse doesn't turn the view twice.
TEST_F(TouchControlsTest, ThePadLeavesTheMouseAloneUnlessItTakesIt) {
  for (bool takes : {false, true}) {
    SCOPED_TRACE(takes ? "takes the mouse" : "leaves the mouse");
    pad_->takesMouse = takes;
    in().injectTouch(InputSystem::kMouseFingerId, {900, 300}, TouchPhase::Began);
    frames(1);
    EXPECT_EQ(pad_->active(), takes);
    in().injectTouch(InputSystem::kMouseFingerId, {930, 300}, TouchPhase::Ended);
    // One frame shows the touch as ended and the next drops it, so the second pass starts a fresh
    // touch under the same id.
    frames(2);
  }
}

}  // namespace
}  // namespace rl::test
