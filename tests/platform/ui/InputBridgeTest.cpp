/*
 * Feeds raw touches and mouse input to the input system and checks, a frame later, that buttons
 * were clicked and touches claimed. The event system is never called directly: the bridge has to
 * carry the input over during the frame.
 */
#include "UiFixture.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputBridge.h"

namespace rl::test {
namespace {

class InputBridgeTest : public UiFixture {
 protected:
  // Only the effect of the call matters: the bridge must be in the runtime before the first frame.
  InputBridgeTest() { rt().system<InputBridge>(); }
  InputSystem& input() { return rt().system<InputSystem>(); }
};

TEST_F(InputBridgeTest, TouchesFromInputClickButtonsAndAreClaimed) {
  GameObject& c = canvas();
  GameObject& b = image("fire", c, {100, 100}, {200, 100}).gameObject();
  int clicks = 0;
  b.addComponent<Button>().onClick.addListener([&] { ++clicks; });
  frames(1);

  // The button spans (100, 100) to (300, 200), so both this point and the release are on it.
  input().injectTouch(3, {150, 150}, TouchPhase::Began);
  frames(1);
  EXPECT_FALSE(input().claimTouch(3, this)) << "the interface owns a touch that landed on it";
  input().injectTouch(3, {160, 150}, TouchPhase::Ended);
  frames(1);
  EXPECT_EQ(clicks, 1);

  // A touch that misses the interface stays free for the look pad.
  input().injectTouch(4, {900, 500}, TouchPhase::Began);
  frames(1);
  EXPECT_TRUE(input().claimTouch(4, this));
}

TEST_F(InputBridgeTest, MouseClickArrivesAsTheMouseFinger) {
  GameObject& c = canvas();
  GameObject& b = image("pause", c, {0, 0}, {100, 100}).gameObject();
  int clicks = 0;
  b.addComponent<Button>().onClick.addListener([&] { ++clicks; });
  frames(1);
  // The button events carry no position, so the pointer has to be over the element first.
  input().injectMouseMotion({50, 50}, {0, 0});
  input().injectMouseButton(MouseButton::Left, true);
  frames(1);
  input().injectMouseButton(MouseButton::Left, false);
  frames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rl::test
