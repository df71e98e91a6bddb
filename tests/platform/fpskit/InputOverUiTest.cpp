#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/fpskit/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBridge.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rl::test {
namespace {

// The left mouse button is also "Fire1": a click on an interface button must not shoot.
TEST(InputOverUiTest, AClickOnAButtonIsNotAShotButTheFireButtonIs) {
  Runtime rt;
  rt.system<UiSystem>();
  rt.system<InputBridge>();
  InputSystem& input = rt.system<InputSystem>();
  GameObject& canvas = rt.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& scope = rt.createObject("Scope", &canvas.transform());
  scope.addComponent<RectTransform>().place({0, 0}, {0, 0}, {200, 200}, {0, 0});
  scope.addComponent<Image>();
  scope.addComponent<Button>();
  InputState& state = rt.createObject("Player").addComponent<InputState>();
  rt.stepFrame();

  auto click = [&](Vec2 at) {
    input.injectMouseMotion(at, {0, 0});
    input.injectMouseButton(MouseButton::Left, true);
    rt.stepFrame();
    bool held = state.fire.held;
    input.injectMouseButton(MouseButton::Left, false);
    rt.stepFrame();
    return held;
  };
  EXPECT_FALSE(click({100, 100})) << "on the scope button";
  EXPECT_TRUE(click({900, 500})) << "on the open view";

  // The on-screen fire button holds the virtual button: that one fires, mouse or not.
  input.injectMouseMotion({100, 100}, {0, 0});
  input.injectMouseButton(MouseButton::Left, true);
  input.pressVirtualButton(InputState::kFire);
  rt.stepFrame();
  rt.stepFrame();
  EXPECT_TRUE(state.fire.held);
}

}  // namespace
}  // namespace rl::test
