/*
 * Feeds injected touches to an on-screen joystick and button and checks that TouchControlsView
 * draws their state. The input components own the behaviour, and the view mirrors them on the HUD
 * each frame through images placed under its own transform. Touches take effect when a frame runs,
 * so each step injects first and then advances. The last test removes the controls underneath the
 * view.
 */
#include "FxFixture.h"

#include "platform/fx/TouchControlsView.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rl::test {
namespace {

class TouchControlsViewTest : public FxFixture {
 protected:
  TouchControlsViewTest() : canvas(hud()), controls(rt().createObject("TouchControls")) {
    // The region's centre is (300, 510), where the stick is drawn at rest. The last argument is
    // its radius in pixels. The button's region below is centred on (1150, 550).
    stick = &controls.addComponent<TouchJoystick>(ScreenRegion::pixels({0, 300}, {600, 720}), 100.0f);
    jump = &controls.addComponent<TouchButton>(ScreenRegion::pixels({1100, 500}, {1200, 600}), "Jump");
    view = &rt().createObject("TouchControlsView", &canvas.transform()).addComponent<TouchControlsView>();
    view->joystick = stick;
    view->addButton(*jump, "JUMP");
  }
  InputSystem& in() { return rt().system<InputSystem>(); }
  GameObject& canvas;
  GameObject& controls;
  TouchJoystick* stick;
  TouchButton* jump;
  TouchControlsView* view;
};

TEST_F(TouchControlsViewTest, KnobFollowsTheStickAndButtonsLightWhilePressed) {
  frames(1);
  GameObject& base = view->transform().find("JoystickBase")->gameObject();
  GameObject& knob = view->transform().find("JoystickKnob")->gameObject();
  GameObject& button = *view->buttons[0].object;
  // At rest: centred in its region, dimmed.
  EXPECT_LT(glm::distance(rectOf(base).center(), Vec2(300, 510)), 0.5f);
  EXPECT_LT(glm::distance(rectOf(knob).center(), Vec2(300, 510)), 0.5f);
  // Twice the stick's radius of 100.
  EXPECT_NEAR(rectOf(base).width(), 200.0f, 0.5f);
  float idleAlpha = base.getComponent<Image>()->color.a;
  Vec4 idleButton = button.getComponent<Image>()->color;
  EXPECT_LT(glm::distance(rectOf(button).center(), Vec2(1150, 550)), 0.5f);
  ASSERT_NE(button.transform().find("Label"), nullptr);
  EXPECT_EQ(button.transform().find("Label")->gameObject().getComponent<Text>()->text, "JUMP");

  // A finger takes the stick and drags it up and right; another presses the button.
  in().injectTouch(1, {200, 500}, TouchPhase::Began);
  // A different finger id, so both controls are held at the same time.
  in().injectTouch(2, {1150, 550}, TouchPhase::Began);
  frames(1);
  in().injectTouch(1, {260, 420}, TouchPhase::Moved);
  frames(1);
  // The base jumps to where the finger landed, not to where it moved. The drag of (60, -80) is
  // exactly 100 long, so the knob reaches the rim without being held back.
  EXPECT_LT(glm::distance(rectOf(base).center(), Vec2(200, 500)), 0.5f);
  EXPECT_LT(glm::distance(rectOf(knob).center(), Vec2(260, 420)), 0.5f);
  EXPECT_GT(base.getComponent<Image>()->color.a, idleAlpha);
  EXPECT_TRUE(jump->pressed());
  EXPECT_NE(button.getComponent<Image>()->color, idleButton);

  in().injectTouch(1, {260, 420}, TouchPhase::Ended);
  in().injectTouch(2, {1150, 550}, TouchPhase::Ended);
  frames(2);
  EXPECT_LT(glm::distance(rectOf(knob).center(), Vec2(300, 510)), 0.5f);
  EXPECT_EQ(button.getComponent<Image>()->color, idleButton);
}

TEST_F(TouchControlsViewTest, ControlsThatGoAwayStopBeingDrawn) {
  frames(1);
  // Kept as a Ref because the entry in buttons is removed along with its control.
  Ref<GameObject> button = view->buttons[0].object;
  stick->setEnabled(false);
  rt().destroy(*jump);
  frames(2);
  // The two cases differ: a disabled stick is just hidden, while a destroyed button loses its
  // entry and its object.
  EXPECT_FALSE(view->transform().find("JoystickBase")->gameObject().activeSelf());
  EXPECT_TRUE(view->buttons.empty());
  EXPECT_FALSE(button);
}

}  // namespace
}  // namespace rl::test
