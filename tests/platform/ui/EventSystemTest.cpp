/*
 * Drives the event system with finger ids and screen points and checks which element hears each
 * press, drag, release and click. A recorder component on a target adds one entry per call to a
 * list shared by all targets, and a test takes that list, which also empties it, to compare the
 * full order of calls at once. Other tests count button clicks or ask the raycast directly.
 * Everything runs at 1280×720, where the canvas scale is 1, so element positions and pointer
 * positions are the same numbers.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace rl::test {
namespace {

// Shared by all recorders, so the order of calls across different elements is kept too.
std::vector<std::string> g_events;

// Writes down every pointer call it gets as "name:kind:finger".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IDragHandler,
                        public IPointerClickHandler {
 public:
  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }
  void onDrag(const PointerEvent& e) override { note("drag", e); }
  void onPointerClick(const PointerEvent& e) override { note("click", e); }

 private:
  // Takes the name from the object at the time of the call: finger 2 pressing "a" gives
  // "a:down:2". Targets in one test need different names to be told apart.
  void note(const char* kind, const PointerEvent& e) {
    g_events.push_back(name() + ":" + kind + ":" + std::to_string(e.fingerId));
  }
};

using Events = std::vector<std::string>;

class EventSystemTest : public UiFixture {
 protected:
  // The list outlives each fixture, so entries an earlier test never took are dropped here.
  EventSystemTest() { g_events.clear(); }
  // Leaves the list empty, so the next take holds only the calls made since this one.
  Events take() { return std::exchange(g_events, {}); }

  // A recorded target at a top-left position, 100×100.
  GameObject& target(const char* name, GameObject& parent, Vec2 topLeft) {
    Image& img = image(name, parent, topLeft, {100, 100});
    // The recorder sits on the image's own object: the image is what a pointer can hit, the
    // recorder hears the result.
    img.gameObject().addComponent<PointerRecorder>();
    return img.gameObject();
  }
};

TEST_F(EventSystemTest, PressGoesToTheTopmostElementOnly) {
  GameObject& c = canvas();
  target("below", c, {0, 0});
  GameObject& above = target("above", c, {50, 50});  // later sibling: drawn on top
  // "below" covers 0 to 100 and "above" 50 to 150 on both axes, so (75, 75) is in both and (25,
  // 25) only in the first.
  events().tap({75, 75});
  EXPECT_EQ(take(), (Events{"above:down:0", "above:up:0", "above:click:0"}));
  events().tap({25, 25});
  EXPECT_EQ(take(), (Events{"below:down:0", "below:up:0", "below:click:0"}));

  // An element that isn't a raycast target lets the press through.
  above.getComponent<Image>()->raycastTarget = false;
  // Pressed but not lifted, so a single entry is expected.
  events().pointerDown(0, {75, 75});
  EXPECT_EQ(take(), (Events{"below:down:0"}));
}

TEST_F(EventSystemTest, HigherCanvasSortOrderWinsOverCreationOrder) {
  GameObject& front = canvas(5);
  // Made later, so creation order alone would put it on top of the front canvas.
  GameObject& back = canvas(0);
  target("front", front, {0, 0});
  target("back", back, {0, 0});
  events().pointerDown(0, {10, 10});
  EXPECT_EQ(take(), (Events{"front:down:0"}));
  front.getComponent<Canvas>()->sortOrder = -1;
  // Finger 0 is still down on the front canvas, so the second press uses another finger. No frame
  // runs after the sort order changes; the next press must already see it.
  events().pointerDown(1, {10, 10});
  EXPECT_EQ(take(), (Events{"back:down:1"}));
}

TEST_F(EventSystemTest, PressKeepsItsFingerAfterLeavingTheElement) {
  GameObject& c = canvas();
  target("a", c, {0, 0});
  target("b", c, {300, 0});
  // a spans x from 0 to 100 and b from 300 to 400, so both moves and the release are outside a.
  events().pointerDown(2, {50, 50});
  events().pointerMove(2, {350, 50});  // now over b
  events().pointerMove(2, {600, 50});  // over nothing
  events().pointerUp(2, {350, 50});
  // Drags and the up stay with a; lifting over b is no click for either.
  EXPECT_EQ(take(), (Events{"a:down:2", "a:drag:2", "a:drag:2", "a:up:2"}));
}

TEST_F(EventSystemTest, TwoFingersHoldTwoButtonsAtOnce) {
  GameObject& c = canvas();
  GameObject& move = target("move", c, {0, 500});
  GameObject& fire = target("fire", c, {1100, 500});
  int moveClicks = 0, fireClicks = 0;
  // The button shares its object with the recorder and both hear the pointer, so clicks are
  // counted here and also listed.
  move.addComponent<Button>().onClick.addListener([&] { ++moveClicks; });
  fire.addComponent<Button>().onClick.addListener([&] { ++fireClicks; });

  events().pointerDown(0, {50, 550});
  events().pointerDown(1, {1150, 550});
  EXPECT_TRUE(move.getComponent<Button>()->isPressed());
  EXPECT_TRUE(fire.getComponent<Button>()->isPressed());
  EXPECT_EQ(events().pressedObject(0), &move);
  EXPECT_EQ(events().pressedObject(1), &fire);

  // Still inside the 100×100 target, so this is a drag that doesn't cost the finger its click.
  events().pointerMove(0, {60, 540});
  // The finger that went down last lifts first; the other press must be untouched by it.
  events().pointerUp(1, {1150, 550});
  EXPECT_EQ(fireClicks, 1);
  EXPECT_TRUE(move.getComponent<Button>()->isPressed());
  events().pointerUp(0, {60, 540});
  EXPECT_EQ(moveClicks, 1);
  EXPECT_EQ(take(), (Events{"move:down:0", "fire:down:1", "move:drag:0", "fire:up:1",
                            "fire:click:1", "move:up:0", "move:click:0"}));
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameButtonWithTheSameFinger) {
  struct Case {
    const char* name;
    int downFinger;
    Vec2 down;
    int upFinger;
    Vec2 up;
    int expectedClicks;
  };
  // a spans x from 0 to 100 and b from 300 to 400; the third point misses both.
  const Vec2 onA{50, 50}, onB{350, 50}, nowhere{800, 600};
  const Case cases[] = {
      {"down and up on a", 0, onA, 0, onA, 1},
      {"up on another button", 0, onA, 0, onB, 0},
      {"up over nothing", 0, onA, 0, nowhere, 0},
      {"down elsewhere, up on a", 0, nowhere, 0, onA, 0},
      {"up by another finger", 0, onA, 1, onA, 0},
      {"mouse down and up", EventSystem::kMouseFinger, onA, EventSystem::kMouseFinger, onA, 1},
  };
  GameObject& c = canvas();
  Button& a = image("a", c, {0, 0}, {100, 100}).gameObject().addComponent<Button>();
  Button& b = image("b", c, {300, 0}, {100, 100}).gameObject().addComponent<Button>();
  int clicksA = 0, clicksB = 0;
  a.onClick.addListener([&] { ++clicksA; });
  b.onClick.addListener([&] { ++clicksB; });
  for (const Case& k : cases) {
    clicksA = clicksB = 0;
    events().pointerDown(k.downFinger, k.down);
    events().pointerUp(k.upFinger, k.up);
    // A case can leave a press open: with "up by another finger", finger 0 is still down. Dropping
    // it keeps it out of the next case.
    events().cancelAll();
    EXPECT_EQ(clicksA, k.expectedClicks) << k.name;
    EXPECT_EQ(clicksB, 0) << k.name;
  }
}

TEST_F(EventSystemTest, InactiveAndDisabledElementsAreNotHit) {
  GameObject& c = canvas();
  target("below", c, {0, 0});
  // A bare rectangle without an image, so the group itself is never what the raycast finds.
  GameObject& group = element("group", c, {0, 0}, {200, 200});
  GameObject& child = target("child", group, {0, 0});
  Vec2 p{50, 50};

  // The child lies exactly over "below" and comes later in the hierarchy, so it wins while it can
  // be hit. Each step then takes it out in a different way.
  EXPECT_EQ(events().raycast(p), &child);
  child.setActive(false);
  EXPECT_EQ(events().raycast(p)->name(), "below");
  child.setActive(true);
  group.setActive(false);  // the parent switches its children off
  EXPECT_EQ(events().raycast(p)->name(), "below");
  group.setActive(true);
  // Here the object stays active and only its image is off, which is enough to let the point
  // through.
  child.getComponent<Image>()->setEnabled(false);
  EXPECT_EQ(events().raycast(p)->name(), "below");
  c.setActive(false);  // the whole canvas
  EXPECT_EQ(events().raycast(p), nullptr);
  EXPECT_FALSE(events().isPointerOverUi(p));
  c.setActive(true);
  EXPECT_TRUE(events().isPointerOverUi(p));
  // Inside the canvas but over no element: an active canvas alone doesn't count as interface.
  EXPECT_FALSE(events().isPointerOverUi({900, 600}));
}

TEST_F(EventSystemTest, ALabelPassesItsPressToTheButtonBelowIt) {
  GameObject& c = canvas();
  Image& back = image("button", c, {0, 0}, {200, 80});
  Button& button = back.gameObject().addComponent<Button>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  GameObject& label = element("label", back.gameObject(), {0, 0}, {200, 80});
  label.addComponent<Text>().text = "PLAY";
  Image& icon = image("icon", back.gameObject(), {10, 10}, {40, 40});  // catches pointers itself

  events().tap({100, 40});
  // (30, 30) is on the icon, which spans 10 to 50. The icon is what gets hit, yet the click still
  // counts for the button on its parent.
  events().tap({30, 30});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(events().raycast({30, 30}), &icon.gameObject());
}

TEST_F(EventSystemTest, DestroyingThePressedElementMidPressIsSafe) {
  GameObject& c = canvas();
  GameObject& a = target("a", c, {0, 0});
  events().pointerDown(0, {50, 50});
  // The finger stays down while its element goes away; the frame lets the removal happen before
  // the finger moves on.
  rt().destroy(a);
  frames(1);
  events().pointerMove(0, {60, 60});
  events().pointerUp(0, {60, 60});
  // Only the press from before the removal is listed: neither the move nor the release reached a
  // recorder.
  EXPECT_EQ(take(), (Events{"a:down:0"}));
  EXPECT_EQ(events().pressedObject(0), nullptr);
}

}  // namespace
}  // namespace rl::test
