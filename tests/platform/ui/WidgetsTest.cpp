/*
 * Works sliders, toggles, toggle groups and buttons through pointer calls and through their
 * setters, then checks their values, their look and what their listeners heard. Pointer calls take
 * effect at once, so frames are run only for a widget's first look or after an object is
 * destroyed. The text layout tests need no runtime: they hand the line breaker a made-up width
 * function, so that each expected break can be worked out by hand.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <vector>

namespace rl::test {
namespace {

class WidgetsTest : public UiFixture {
 protected:
  // A 200-wide slider at (100, 100) with a fill and a handle.
  Slider& slider(float min, float max, bool whole) {
    GameObject& c = canvas();
    Image& back = image("slider", c, {100, 100}, {200, 20});
    Slider& s = back.gameObject().addComponent<Slider>();
    s.minValue = min;
    s.maxValue = max;
    s.wholeNumbers = whole;
    GameObject& fill = rt().createObject("fill", &back.transform());
    // Starts out covering the whole track; the slider shows its value by moving the right anchor.
    fill.addComponent<RectTransform>().stretch();
    GameObject& handle = rt().createObject("handle", &back.transform());
    // Anchored to the track's left edge at mid-height; the slider moves it along as the value
    // changes.
    handle.addComponent<RectTransform>().place({0, 0.5f}, {0, 0}, {20, 30});
    s.fillRect = fill.getComponent<RectTransform>();
    s.handleRect = handle.getComponent<RectTransform>();
    // Comes last, when the range and both rectangles are set, so the start value goes in under the
    // test's own settings.
    s.setValueWithoutNotify(min);
    return s;
  }
};

TEST_F(WidgetsTest, SliderDragSetsValueWithinRange) {
  Slider& s = slider(0, 10, true);
  std::vector<float> heard;
  s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
  events().pointerDown(0, {100 + 200 * 0.33f, 110});  // 3.3 → 3
  EXPECT_FLOAT_EQ(s.value(), 3);
  // 0.76 of the range 0 to 10 is 7.6, which rounds to 8.
  events().pointerMove(0, {100 + 200 * 0.76f, 200});  // off the slider vertically: still drags
  EXPECT_FLOAT_EQ(s.value(), 8);
  // (900 − 100) / 200 is 4 track lengths, held to the end of the range.
  events().pointerMove(0, {900, 110});  // past the end
  EXPECT_FLOAT_EQ(s.value(), 10);
  events().pointerMove(0, {950, 110});  // no change, no call
  events().pointerMove(0, {-500, 110});
  EXPECT_FLOAT_EQ(s.value(), 0);
  events().pointerUp(0, {-500, 110});
  // Five pointer positions set a value but only four calls are heard, as the move from 900 to 950
  // left it at 10.
  EXPECT_EQ(heard, (std::vector<float>{3, 8, 10, 0}));

  // The fill's right edge and the handle follow the value.
  s.setValue(5);
  // 5 in 0 to 10 is half the track, so the handle's centre is at 100 + 0.5 · 200 = 200.
  EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.5f);
  EXPECT_FLOAT_EQ(s.handleRect->screenRect().center().x, 200);
}

TEST_F(WidgetsTest, SliderValuesAreConstrained) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // Values out of range go to the nearer end and not-a-number goes to the minimum. Whole numbers
  // round, 2.6 to 3, and a range given backwards, 5 to 1, still accepts 3.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 7, 1},       {0, 1, false, -3, 0},
      {1, 5, true, 2.6f, 3},       {1, 5, true, 99, 5},       {-2, 2, false, 0.5f, 0.5f},
      {0, 1, false, NAN, 0},       {5, 1, false, 3, 3},       {0.5f, 2.5f, true, 0.6f, 1},
  };
  for (const Case& k : cases) {
    Slider& s = slider(k.min, k.max, k.whole);
    s.setValue(k.set);
    EXPECT_FLOAT_EQ(s.value(), k.expected) << k.min << ".." << k.max << " set " << k.set;
  }
  Slider& s = slider(0, 1, false);
  s.interactable = false;
  // On an interactable slider this point would give (250 − 100) / 200 = 0.75.
  events().pointerDown(0, {250, 110});
  EXPECT_FLOAT_EQ(s.value(), 0);
}

TEST_F(WidgetsTest, ToggleFlipsNotifiesAndShowsItsCheckmark) {
  GameObject& c = canvas();
  Toggle& t = image("sound", c, {0, 0}, {50, 50}).gameObject().addComponent<Toggle>();
  Image& check = image("check", t.gameObject(), {10, 10}, {30, 30});
  // The checkmark lies over the middle of the toggle; without this, the taps at (25, 25) would hit
  // it instead of the toggle's own image.
  check.raycastTarget = false;
  t.graphic = &check;
  std::vector<bool> heard;
  t.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
  // The toggle starts off, and after a frame its checkmark must be hidden.
  frames(1);
  EXPECT_FALSE(check.enabled());

  events().tap({25, 25});
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(check.enabled());
  events().tap({25, 25});
  EXPECT_FALSE(t.isOn());
  t.setIsOnWithoutNotify(true);
  t.setIsOn(true);  // no change, nothing heard
  // Just the two taps: the silent setter tells nobody, and setting the same value again changes
  // nothing.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
  GameObject& c = canvas();
  // The group sits on the canvas, apart from its toggles, which join it one by one.
  ToggleGroup& group = c.addComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    Toggle& t = image("tab", c, {i * 100.0f, 0}, {100, 50}).gameObject().addComponent<Toggle>();
    t.setGroup(&group);
    tabs.push_back(&t);
  }
  tabs[0]->setIsOn(true);
  // x = 150 is on the second tab, which spans 100 to 200. Turning it on must turn the first one
  // off.
  events().tap({150, 25});
  EXPECT_FALSE(tabs[0]->isOn());
  EXPECT_TRUE(tabs[1]->isOn());
  events().tap({150, 25});  // the one that is on stays on
  EXPECT_TRUE(tabs[1]->isOn());
  EXPECT_EQ(group.activeToggle(), tabs[1]);
  // With this set, a tap on the tab that is on may leave the group with none.
  group.allowSwitchOff = true;
  events().tap({150, 25});
  EXPECT_FALSE(group.anyOn());
  rt().destroy(tabs[2]->gameObject());
  frames(1);
  tabs[0]->setIsOn(true);  // a destroyed member is simply skipped
  EXPECT_EQ(group.activeToggle(), tabs[0]);
}

TEST_F(WidgetsTest, ButtonTintsItsImageAndHonoursInteractable) {
  GameObject& c = canvas();
  Image& img = image("fire", c, {0, 0}, {100, 100});
  Button& b = img.gameObject().addComponent<Button>();
  int clicks = 0;
  b.onClick.addListener([&] { ++clicks; });
  // The first tint is checked after a frame; later changes are expected straight after the call
  // that causes them.
  frames(1);
  EXPECT_EQ(img.tint(), b.normalColor);
  events().pointerDown(0, {50, 50});
  EXPECT_EQ(img.tint(), b.pressedColor);
  events().pointerUp(0, {50, 50});
  EXPECT_EQ(img.tint(), b.normalColor);
  EXPECT_EQ(clicks, 1);

  b.setInteractable(false);
  EXPECT_EQ(img.tint(), b.disabledColor);
  events().tap({50, 50});
  EXPECT_EQ(clicks, 1);
  b.setInteractable(true);

  // Listeners can be replaced, even from inside a click.
  b.onClick.removeAllListeners();
  int second = 0;
  // The first invoke adds 1 and swaps the listener while it is running; the second adds 10, giving
  // 11. Were the new listener already called in the first invoke, the sum would be 21.
  b.onClick.addListener([&] {
    ++second;
    b.onClick.removeAllListeners();
    b.onClick.addListener([&] { second += 10; });
  });
  b.onClick.invoke();
  b.onClick.invoke();
  // The first listener was removed before these invokes, so its count stands still.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(second, 11);
}

TEST(TextLayoutTest, BreaksAtSpacesToFitTheWidth) {
  // Every byte is 10 wide, so "one two" takes 70 and fits in 80, while the full "one two three"
  // takes 130 and doesn't.
  auto tenPerByte = [](std::string_view s) { return 10.0f * static_cast<float>(s.size()); };
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  };
  // A word wider than the line, "unbreakable" at 110 against 30, stays whole on a line of its own.
  // A newline breaks however much room is left, and empty text still gives one empty line.
  const Case cases[] = {
      {"one two three", 80, true, {"one two", "three"}},
      {"one two three", 1000, true, {"one two three"}},
      {"one two three", 80, false, {"one two three"}},
      {"unbreakable word", 30, true, {"unbreakable", "word"}},
      {"a\nb c", 1000, true, {"a", "b c"}},
      {"", 100, true, {""}},
  };
  for (const Case& k : cases) {
    std::vector<std::string> got;
    for (const TextLine& l : breakLines(k.text, k.width, k.wrap, false, tenPerByte)) {
      got.push_back(l.text);
      // The width belongs to the line as returned, without the space it was broken at.
      EXPECT_FLOAT_EQ(l.width, tenPerByte(l.text));
    }
    EXPECT_EQ(got, k.lines) << k.text;
  }
}

TEST(TextLayoutTest, RightToLeftLinesAreBrokenLogicallyThenShaped) {
  auto perCodePoint = [](std::string_view s) {
    float n = 0;
    // UTF-8 continuation bytes have 10 as their top two bits and add nothing, so each code point
    // is 10 wide however many bytes it takes.
    for (char ch : s) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 10.0f : 0.0f;
    return n;
  };
  // "لا ب": two words that don't fit together; the first logical word stays on the first line.
  auto lines = breakLines("لا ب", 15, true, true, perCodePoint);
  // Even with the ligature joined, the whole text is three code points, 30 against a width of 15,
  // so it can't stay on one line. The lines below are indexed, so a wrong count ends the test
  // here.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "\xEF\xBB\xBB");  // lam-alef ligature
  EXPECT_EQ(lines[1].text, "\xEF\xBA\x8F");  // isolated beh
}

}  // namespace
}  // namespace rl::test
