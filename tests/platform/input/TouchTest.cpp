/*
 * Checks how InputSystem turns injected touches, SDL finger events and the left mouse button into
 * one list of touches. Events are queued between frames and show up in the list after the next
 * frame, where each touch carries a phase, a position and the movement of that frame. An ended or
 * cancelled touch stays listed for one frame, so a test that wants an empty list has to step once
 * more.
 */
#include "RuntimeFixture.h"

#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"

#include <SDL.h>

namespace rl::test {
namespace {

class TouchTest : public RuntimeFixture {
 protected:
  TouchTest() {
    Screen::width = 1000;
    Screen::height = 500;
  }
  InputSystem& in() { return rt().system<InputSystem>(); }
  const Touch* touch(int64_t id) { return in().findTouch(id); }

  // SDL gives finger positions as fractions of the window, from 0 to 1, so the fixture's 1000x500
  // screen turns (0.25, 0.5) into (250, 250) pixels.
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e;
    // SDL_Event is a union and starts out uninitialised; zeroing it keeps stray values out of the
    // fields not set below.
    SDL_zero(e);
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // The mouse events SDL makes up from a touch.
  void synthesisedMouse(Uint32 type, int x, int y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      // SDL_TOUCH_MOUSEID marks a mouse event as made from a touch, which is the one thing that
      // tells it from a real mouse.
      e.motion.which = SDL_TOUCH_MOUSEID;
      e.motion.x = x;
      e.motion.y = y;
      // A non-zero step, so that a motion wrongly let through would show in mouseDelta() and on
      // the Mouse X axis.
      e.motion.xrel = 5;
    } else {
      e.button.which = SDL_TOUCH_MOUSEID;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    in().handleEvent(e);
  }
};

TEST_F(TouchTest, PhasesRunBeganMovedStationaryEndedThenGone) {
  in().injectTouch(4, {100, 100}, TouchPhase::Began);
  in().injectTouch(9, {800, 300}, TouchPhase::Began);
  frames(1);
  ASSERT_EQ(in().touches().size(), 2u);
  EXPECT_EQ(touch(4)->phase, TouchPhase::Began);
  EXPECT_EQ(touch(9)->phase, TouchPhase::Began);

  in().injectTouch(4, {110, 95}, TouchPhase::Moved);
  // Two moves in one frame add up: from (100, 100) by way of (110, 95) to (130, 90) gives a delta
  // of (30, -10), not just the last step.
  in().injectTouch(4, {130, 90}, TouchPhase::Moved);
  frames(1);
  EXPECT_EQ(touch(4)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(4)->delta, Vec2(30, -10));
  EXPECT_EQ(touch(4)->position, Vec2(130, 90));
  EXPECT_EQ(touch(4)->startPosition, Vec2(100, 100));
  EXPECT_EQ(touch(9)->phase, TouchPhase::Stationary);

  frames(1);
  EXPECT_EQ(touch(4)->phase, TouchPhase::Stationary);
  EXPECT_EQ(touch(4)->delta, Vec2(0, 0));

  in().injectTouch(4, {130, 90}, TouchPhase::Ended);
  in().injectTouch(9, {800, 300}, TouchPhase::Canceled);
  frames(1);
  EXPECT_EQ(touch(4)->phase, TouchPhase::Ended);
  EXPECT_EQ(touch(9)->phase, TouchPhase::Canceled);
  frames(1);
  EXPECT_TRUE(in().touches().empty());
}

TEST_F(TouchTest, QuickTapShowsBeganThenEnded) {
  in().injectTouch(1, {50, 50}, TouchPhase::Began);
  // Both events arrive before the same frame. The end is held back for one frame, so code that
  // polls once a frame still sees the touch begin.
  in().injectTouch(1, {50, 50}, TouchPhase::Ended);
  frames(1);
  ASSERT_NE(touch(1), nullptr);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Began);
  frames(1);
  ASSERT_NE(touch(1), nullptr);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Ended);
  frames(1);
  EXPECT_EQ(touch(1), nullptr);
}

TEST_F(TouchTest, SdlFingerEventsAreScaledToPixels) {
  in().handleEvent(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  frames(1);
  ASSERT_NE(touch(77), nullptr);
  EXPECT_EQ(touch(77)->position, Vec2(250, 250));
  in().handleEvent(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  frames(1);
  EXPECT_EQ(touch(77)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(77)->delta, Vec2(250, 0));
  in().handleEvent(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  frames(1);
  EXPECT_EQ(touch(77)->phase, TouchPhase::Ended);
}

TEST_F(TouchTest, LeftMouseButtonIsATouchWithItsOwnFingerId) {
  // The button event carries no position, so the motion has to come first: the touch begins where
  // the mouse last was.
  in().injectMouseMotion({300, 200}, {0, 0});
  in().injectMouseButton(MouseButton::Left, true);
  frames(1);
  const Touch* t = touch(InputSystem::kMouseFingerId);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, TouchPhase::Began);
  EXPECT_EQ(t->position, Vec2(300, 200));
  in().injectMouseMotion({320, 210}, {20, 10});
  frames(1);
  EXPECT_EQ(touch(InputSystem::kMouseFingerId)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(InputSystem::kMouseFingerId)->delta, Vec2(20, 10));
  in().injectMouseButton(MouseButton::Left, false);
  frames(1);
  EXPECT_EQ(touch(InputSystem::kMouseFingerId)->phase, TouchPhase::Ended);
  frames(1);
  EXPECT_TRUE(in().touches().empty());

  // Moving the mouse without the button is no touch.
  in().injectMouseMotion({400, 210}, {80, 0});
  frames(1);
  EXPECT_TRUE(in().touches().empty());
}

TEST_F(TouchTest, SynthesisedMouseEventsDoNotCountTwice) {
  in().handleEvent(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  // SDL sends such a pair for one finger. The finger event alone must count, so neither a second
  // touch nor a held mouse button may appear.
  synthesisedMouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  frames(1);
  in().handleEvent(finger(SDL_FINGERMOTION, 5, 0.2f, 0.1f));
  synthesisedMouse(SDL_MOUSEMOTION, 200, 50);
  frames(1);
  EXPECT_EQ(in().touches().size(), 1u);
  EXPECT_EQ(touch(InputSystem::kMouseFingerId), nullptr);
  EXPECT_FALSE(in().isMouseHeld(MouseButton::Left));
  EXPECT_FALSE(in().getButton("Fire1"));
  EXPECT_EQ(in().mouseDelta(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(in().getAxis("Mouse X"), 0.0f);
  synthesisedMouse(SDL_MOUSEBUTTONUP, 200, 50);
  in().handleEvent(finger(SDL_FINGERUP, 5, 0.2f, 0.1f));
  frames(2);
  EXPECT_TRUE(in().touches().empty());
}

TEST_F(TouchTest, RealMouseDoesNotEmulateATouchWhileAFingerIsDown) {
  in().injectTouch(2, {10, 10}, TouchPhase::Began);
  in().injectMouseButton(MouseButton::Left, true);
  frames(1);
  EXPECT_EQ(in().touches().size(), 1u);
  EXPECT_TRUE(in().isMouseDown(MouseButton::Left));  // still a mouse click
  in().setMouseEmulatesTouch(false);
  in().injectMouseButton(MouseButton::Left, false);
  in().injectTouch(2, {10, 10}, TouchPhase::Ended);
  // The lifted finger needs both frames to leave the list. Were it still there, the empty list
  // below would not show that switching emulation off is what keeps the mouse out.
  frames(2);
  in().injectMouseButton(MouseButton::Left, true);
  frames(1);
  EXPECT_TRUE(in().touches().empty());
}

}  // namespace
}  // namespace rl::test
