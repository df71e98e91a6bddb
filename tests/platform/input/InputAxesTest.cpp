/*
 * Injects keyboard, mouse, gamepad and virtual input into the InputSystem and checks what the
 * named buttons and axes report. Input given between frames becomes visible when the next frame
 * runs, so each step injects, advances and then reads. Down and up states last one frame, held
 * states persist, and axes are either raw or smoothed over time. Several sources can feed one
 * name, and the tests cover how they merge and let go. Expected ramp values follow from a 1/60 s
 * frame.
 */
#include "RuntimeFixture.h"

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

#include <SDL.h>

namespace rl::test {
namespace {

class InputAxesTest : public RuntimeFixture {
 protected:
  InputSystem& in() { return rt().system<InputSystem>(); }
};

TEST_F(InputAxesTest, KeyDownAndUpLastExactlyOneFrame) {
  in().injectKey(Key::R, true);
  frames(1);
  EXPECT_TRUE(in().isKeyDown(Key::R));
  EXPECT_TRUE(in().isKeyHeld(Key::R));
  EXPECT_TRUE(in().getButtonDown("Reload"));
  frames(1);
  EXPECT_FALSE(in().isKeyDown(Key::R));
  EXPECT_TRUE(in().isKeyHeld(Key::R));
  EXPECT_TRUE(in().getButton("Reload"));
  in().injectKey(Key::R, false);
  frames(1);
  EXPECT_TRUE(in().isKeyUp(Key::R));
  EXPECT_TRUE(in().getButtonUp("Reload"));
  EXPECT_FALSE(in().isKeyHeld(Key::R));
  frames(1);
  EXPECT_FALSE(in().isKeyUp(Key::R));
  EXPECT_FALSE(in().getButtonUp("Reload"));
}

TEST_F(InputAxesTest, TapWithinOneFrameIsStillSeenAndKeyRepeatIsIgnored) {
  in().injectKey(Key::Space, true);
  in().injectKey(Key::Space, false);
  // Latched: one frame pressed and held, the next one released, so it counts once.
  frames(1);
  EXPECT_TRUE(in().getButtonDown("Jump"));
  EXPECT_TRUE(in().getButton("Jump"));
  EXPECT_FALSE(in().getButtonUp("Jump"));
  frames(1);
  EXPECT_FALSE(in().getButtonDown("Jump"));
  EXPECT_FALSE(in().getButton("Jump"));
  EXPECT_TRUE(in().getButtonUp("Jump"));
  frames(1);
  EXPECT_FALSE(in().getButtonUp("Jump"));

  in().injectKey(Key::Space, true);
  frames(2);
  SDL_Event repeat;
  SDL_zero(repeat);
  // Goes through handleEvent because the repeat flag is part of the SDL event. A repeat for a key
  // already held must not count as a new press.
  repeat.type = SDL_KEYDOWN;
  repeat.key.repeat = 1;
  repeat.key.keysym.scancode = SDL_SCANCODE_SPACE;
  in().handleEvent(repeat);
  frames(1);
  EXPECT_FALSE(in().getButtonDown("Jump"));
  EXPECT_TRUE(in().getButton("Jump"));
}

TEST_F(InputAxesTest, KeysRampToOneAndBackWhileRawAxisJumps) {
  in().injectKey(Key::D, true);
  frames(1);
  EXPECT_FLOAT_EQ(in().getAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(in().getAxis("Horizontal"), 3.0f / 60.0f, 1e-4);  // sensitivity 3/s
  // Ten frames in all at 0.05 each make 0.5.
  frames(9);
  EXPECT_NEAR(in().getAxis("Horizontal"), 0.5f, 1e-3);
  // Thirty frames would add up to 1.5, so this also shows that the axis stops at 1.
  frames(20);
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 1.0f);

  in().injectKey(Key::D, false);
  frames(1);
  EXPECT_FLOAT_EQ(in().getAxisRaw("Horizontal"), 0.0f);
  EXPECT_NEAR(in().getAxis("Horizontal"), 1.0f - 3.0f / 60.0f, 1e-4);  // gravity 3/s
  frames(30);
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 0.0f);

  // Reversing snaps through zero instead of sliding back across it.
  in().injectKey(Key::Right, true);
  frames(30);
  in().injectKey(Key::Right, false);
  in().injectKey(Key::Left, true);
  frames(1);
  // Sliding back from 1 would give 0.95 here. The reversal drops to zero first and then takes one
  // step of 0.05 to the left.
  EXPECT_NEAR(in().getAxis("Horizontal"), -3.0f / 60.0f, 1e-4);
  EXPECT_FLOAT_EQ(in().getAxisRaw("Horizontal"), -1.0f);
  // Both ways at once cancel.
  in().injectKey(Key::Right, true);
  frames(1);
  EXPECT_FLOAT_EQ(in().getAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputAxesTest, MouseDeltaFeedsMouseAxesForOneFrame) {
  in().injectMouseMotion({110, 90}, {10, -4});
  in().injectMouseMotion({130, 90}, {20, 0});
  frames(1);
  EXPECT_EQ(in().mousePosition(), Vec2(130, 90));
  // Motions within one frame add up: 10 + 20 across and -4 + 0 down. The mouse axes scale this by
  // 0.1 and flip y.
  EXPECT_EQ(in().mouseDelta(), Vec2(30, -4));
  EXPECT_NEAR(in().getAxis("Mouse X"), 3.0f, 1e-5);
  EXPECT_NEAR(in().getAxis("Mouse Y"), 0.4f, 1e-5);  // moving up is positive
  frames(1);
  // The delta is spent after its frame, while the position stays.
  EXPECT_FLOAT_EQ(in().getAxis("Mouse X"), 0.0f);
  EXPECT_EQ(in().mousePosition(), Vec2(130, 90));
  in().injectMouseWheel(2.0f);
  frames(1);
  EXPECT_NEAR(in().getAxis("Mouse ScrollWheel"), 0.2f, 1e-5);
}

TEST_F(InputAxesTest, GamepadSticksHaveADeadZoneAndRightStickIsARate) {
  // A small deflection lies inside the dead zone and reads as exactly zero.
  in().injectGamepadAxis(7, GamepadAxis::LeftX, 0.1f);
  frames(1);
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 0.0f);
  in().injectGamepadAxis(7, GamepadAxis::LeftX, 1.0f);
  in().injectGamepadAxis(7, GamepadAxis::LeftY, -1.0f);  // pushed forward
  frames(1);
  // Full deflection on both axes has length 1.414, so the pair is scaled back to length 1, which
  // leaves 0.7071 on each. The stick's negative y becomes positive Vertical.
  EXPECT_NEAR(in().getAxis("Horizontal"), 0.7071f, 1e-3);
  EXPECT_NEAR(in().getAxis("Vertical"), 0.7071f, 1e-3);
  EXPECT_NEAR(in().getAxisRaw("Vertical"), 0.7071f, 1e-3);

  in().injectGamepadAxis(7, GamepadAxis::RightX, 1.0f);
  frames(1);
  // The stick turns at 25 units per second, so the value is multiplied by the frame time. The
  // longer frame below reads twice as much, which keeps the turn per second independent of the
  // frame rate.
  EXPECT_NEAR(in().getAxis("Mouse X"), 25.0f / 60.0f, 1e-4);
  rt().stepFrame(1.0 / 30.0);
  EXPECT_NEAR(in().getAxis("Mouse X"), 25.0f / 30.0f, 1e-4);
}

TEST_F(InputAxesTest, GamepadButtonsAndTriggersDriveNamedButtons) {
  struct Case {
    const char* name;
    GamepadButton button;
    GamepadAxis trigger;
  };
  // Each case sets either a button or a trigger, and the other is None.
  for (Case c : {Case{"Jump", GamepadButton::A, GamepadAxis::None},
                 Case{"Crouch", GamepadButton::B, GamepadAxis::None},
                 Case{"Reload", GamepadButton::X, GamepadAxis::None},
                 Case{"Pause", GamepadButton::Start, GamepadAxis::None},
                 Case{"Fire1", GamepadButton::None, GamepadAxis::TriggerRight},
                 Case{"Fire2", GamepadButton::None, GamepadAxis::TriggerLeft}}) {
    SCOPED_TRACE(c.name);
    // The two trigger values lie on either side of the point where it counts as pressed. Releasing
    // to 0.2 instead of 0 shows that a slightly pulled trigger counts as let go.
    auto set = [&](bool on) {
      if (c.button != GamepadButton::None) in().injectGamepadButton(3, c.button, on);
      else in().injectGamepadAxis(3, c.trigger, on ? 0.9f : 0.2f);
    };
    set(true);
    frames(1);
    EXPECT_TRUE(in().getButtonDown(c.name));
    frames(1);
    EXPECT_TRUE(in().getButton(c.name));
    EXPECT_FALSE(in().getButtonDown(c.name));
    set(false);
    frames(1);
    EXPECT_TRUE(in().getButtonUp(c.name));
    EXPECT_FALSE(in().getButton(c.name));
  }
  // A pad that goes away lets go of its buttons.
  in().injectGamepadButton(3, GamepadButton::A, true);
  frames(1);
  SDL_Event removed;
  SDL_zero(removed);
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // Has to match the pad id used for the injected buttons, as the removal concerns that one pad.
  removed.cdevice.which = 3;
  in().handleEvent(removed);
  frames(1);
  EXPECT_FALSE(in().getButton("Jump"));
}

TEST_F(InputAxesTest, VirtualSourcesMergeWithPhysicalOnes) {
  in().pressVirtualButton("Fire1");
  frames(1);
  EXPECT_TRUE(in().getButtonDown("Fire1"));
  in().injectMouseButton(MouseButton::Left, true);
  frames(1);
  EXPECT_TRUE(in().getButton("Fire1"));
  in().releaseVirtualButton("Fire1");
  frames(1);
  // The mouse still holds it: no release yet.
  EXPECT_TRUE(in().getButton("Fire1"));
  EXPECT_FALSE(in().getButtonUp("Fire1"));
  in().injectMouseButton(MouseButton::Left, false);
  frames(1);
  // The release is reported when the last source lets go, not when the first one does.
  EXPECT_TRUE(in().getButtonUp("Fire1"));

  // Axes: the larger magnitude wins, whichever source it comes from.
  in().setVirtualAxis("Horizontal", -0.4f);
  in().injectKey(Key::D, true);
  frames(1);
  // After one frame the key has ramped to just 0.05, so the virtual -0.4 is larger. The raw axis
  // ignores the ramp, and there the key's 1 wins. Once the ramp is complete the key wins here too.
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), -0.4f);
  EXPECT_FLOAT_EQ(in().getAxisRaw("Horizontal"), 1.0f);
  frames(30);
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 1.0f);
  // A name only the on-screen controls use is fine too.
  log::Capture capture;
  in().pressVirtualButton("Grenade");
  frames(1);
  EXPECT_TRUE(in().getButtonDown("Grenade"));
  EXPECT_TRUE(capture.errors().empty());
}

TEST_F(InputAxesTest, UnknownNamesReadZeroAndAreLoggedOncePerName) {
  log::Capture capture;
  frames(1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(in().getAxis("Horizontall"), 0.0f);
    EXPECT_FLOAT_EQ(in().getAxisRaw("Horizontall"), 0.0f);
    EXPECT_FALSE(in().getButton("Fire9"));
    EXPECT_FALSE(in().getButtonDown("Fire9"));
  }
  EXPECT_FLOAT_EQ(in().getAxis("Strafe"), 0.0f);
  // Thirteen reads but three distinct names. Smoothed and raw reads of an axis share one report,
  // as do the two button queries.
  ASSERT_EQ(capture.errors().size(), 3u);
  EXPECT_TRUE(capture.contains("Horizontall"));
  EXPECT_TRUE(capture.contains("Fire9"));
  EXPECT_TRUE(capture.contains("Strafe"));
}

TEST_F(InputAxesTest, RebindingAnAxisTakesEffect) {
  // Points at the live binding, so changing it affects the following frames without setting it
  // again.
  AxisBinding* h = in().axisBinding("Horizontal");
  ASSERT_NE(h, nullptr);
  // 60 per second times 1/60 s is a full step of 1.
  h->sensitivity = 60.0f;  // one frame to full
  in().injectKey(Key::A, true);
  frames(1);
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), -1.0f);
  // "Lean" is a new name here, so setting a binding also creates a button that didn't exist.
  in().setButtonBinding(ButtonBinding{"Lean", Key::E, Key::None, MouseButton::None, GamepadButton::None});
  in().injectKey(Key::E, true);
  frames(1);
  EXPECT_TRUE(in().getButtonDown("Lean"));
}

TEST_F(InputAxesTest, FocusLossReleasesHeldKeys) {
  in().injectKey(Key::W, true);
  frames(1);
  SDL_Event focus;
  SDL_zero(focus);
  focus.type = SDL_WINDOWEVENT;
  // Once focus is lost, the key's release may go to another window. Without letting go here, W
  // would stay held.
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in().handleEvent(focus);
  frames(1);
  EXPECT_FALSE(in().isKeyHeld(Key::W));
  // The forced release also shows as a normal key-up, so code waiting for that edge still gets it.
  EXPECT_TRUE(in().isKeyUp(Key::W));
}

}  // namespace
}  // namespace rl::test
