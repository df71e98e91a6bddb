// The focus frame follows the buttons a finger could press now: ones shown later, made
// later or destroyed while it runs.
#include "UiFixture.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuNavigator.h"

namespace rl::test {
namespace {

class MenuNavigatorTest : public UiFixture {
 protected:
  Button& button(const char* name, GameObject& parent, Vec2 topLeft) {
    Button& b = image(name, parent, topLeft, {120, 60}).gameObject().addComponent<Button>();
    b.onClick.addListener([this, name] { clicked.push_back(name); });
    return b;
  }
  std::string focusedName() {
    Button* b = nav->focused();
    return b ? b->gameObject().name() : "";
  }
  void key(Key k) {
    rt().system<InputSystem>().injectKey(k, true);
    frames(1);
    rt().system<InputSystem>().injectKey(k, false);
    frames(1);
  }

  MenuNavigator* nav = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(MenuNavigatorTest, FocusFindsButtonsShownMadeOrDestroyedLater) {
  GameObject& c = canvas();
  GameObject& panel = element("LaterPanel", c, {0, 0}, {400, 200});
  button("Late", panel, {10, 10});
  panel.setActive(false);
  Button& a = button("A", c, {300, 300});
  button("B", c, {600, 300});
  nav = &rt().createObject("Navigator").addComponent<MenuNavigator>();
  frames(1);
  EXPECT_EQ(focusedName(), "A");

  // Showing a panel adds nothing to the scene, yet its button is the top-left one now.
  panel.setActive(true);
  a.gameObject().setActive(false);
  frames(1);
  EXPECT_EQ(focusedName(), "Late");

  panel.setActive(false);
  Button& made = button("Made", c, {0, 0});
  frames(1);
  EXPECT_EQ(focusedName(), "Made");
  key(Key::Return);
  EXPECT_EQ(clicked, std::vector<std::string>{"Made"});

  rt().destroy(made.gameObject());
  frames(2);
  EXPECT_EQ(focusedName(), "B");
  key(Key::Return);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Made", "B"}));
}

}  // namespace
}  // namespace rl::test
