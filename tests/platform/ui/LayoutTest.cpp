#include "UiFixture.h"

namespace rl::test {
namespace {

class LayoutTest : public UiFixture {};

void expectRect(const ScreenRect& r, Vec2 min, Vec2 max, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3) << what;
}

TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeightRatios) {
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  const Case cases[] = {
      {1280, 720, 0.5f, 1.0f},  {2560, 1440, 0.5f, 2.0f}, {1920, 720, 0.0f, 1.5f},
      {1920, 720, 1.0f, 1.0f},  {2560, 720, 0.5f, 1.41421f},  // sqrt(2 * 1)
      {640, 360, 0.3f, 0.5f},
  };
  Canvas& c = *canvas().getComponent<Canvas>();
  for (const Case& k : cases) {
    Screen::width = k.w;
    Screen::height = k.h;
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.scaleFactor(), k.scale, 1e-4) << k.w << "x" << k.h << " match " << k.match;
  }
}

TEST_F(LayoutTest, AnchorsAndPivotPlaceElementsAtTwoScreenSizes) {
  GameObject& c = canvas();
  // Top-right corner, 10 in from the right and 20 down.
  GameObject& corner = rt().createObject("corner", &c.transform());
  auto& cornerRt = corner.addComponent<RectTransform>();
  cornerRt.place({1, 0}, {-10, 20}, {100, 50}, {1, 0});
  // Fills its parent but for a 10 margin all round.
  GameObject& panel = rt().createObject("panel", &c.transform());
  auto& panelRt = panel.addComponent<RectTransform>();
  panelRt.anchorMin = {0, 0};
  panelRt.anchorMax = {1, 1};
  panelRt.sizeDelta = {-20, -20};
  // Centred in the panel, pivot at its bottom-centre, 30 above the middle.
  GameObject& badge = rt().createObject("badge", &panel.transform());
  badge.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, -30}, {40, 40}, {0.5f, 1.0f});

  struct Case {
    int w, h;
    Vec2 cornerMin, cornerMax, panelMin, panelMax, badgeMin, badgeMax;
  };
  const Case cases[] = {
      {1280, 720, {1170, 20}, {1270, 70}, {10, 10}, {1270, 710}, {620, 290}, {660, 330}},
      // Twice the reference: every reference length doubles, anchors follow the screen.
      {2560, 1440, {2340, 40}, {2540, 140}, {20, 20}, {2540, 1420}, {1240, 580}, {1320, 660}},
  };
  for (const Case& k : cases) {
    Screen::width = k.w;
    Screen::height = k.h;
    expectRect(cornerRt.screenRect(), k.cornerMin, k.cornerMax, "corner");
    expectRect(panelRt.screenRect(), k.panelMin, k.panelMax, "panel");
    expectRect(badge.getComponent<RectTransform>()->screenRect(), k.badgeMin, k.badgeMax, "badge");
    EXPECT_NEAR(cornerRt.rectSize().x, 100.0f, 1e-3);
  }
}

TEST_F(LayoutTest, FrameLayoutMatchesScreenRectAndFollowsHierarchyOrder) {
  GameObject& c = canvas();
  Image& first = image("first", c, {0, 0}, {10, 10});
  Image& second = image("second", c, {5, 5}, {10, 10});
  Image& inner = image("inner", first.gameObject(), {1, 1}, {2, 2});
  const auto& items = ui().layout();
  ASSERT_EQ(items.size(), 3u);
  // Parents draw before their children, earlier siblings (and their subtrees) first.
  EXPECT_EQ(items[0].graphic, &first);
  EXPECT_EQ(items[1].graphic, &inner);
  EXPECT_EQ(items[2].graphic, &second);
  expectRect(items[1].rect, inner.getComponent<RectTransform>()->screenRect().min,
             inner.getComponent<RectTransform>()->screenRect().max, "inner");
  expectRect(items[1].rect, {1, 1}, {3, 3}, "inner");
}

TEST_F(LayoutTest, TransformScaleGrowsAroundThePivot) {
  GameObject& c = canvas();
  GameObject& e = rt().createObject("e", &c.transform());
  auto& r = e.addComponent<RectTransform>();
  r.place({0, 0}, {100, 100}, {40, 20});  // centre pivot at (100, 100)
  e.transform().setLocalScale({2, 2, 1});
  expectRect(r.screenRect(), {60, 80}, {140, 120}, "scaled");
}

TEST_F(LayoutTest, AnEvenScaleShrinksTheWholeSubtreeAndAStretchOnlyTheElement) {
  GameObject& c = canvas();
  // A 200 x 100 card centred at (400, 300) with a 40 x 20 label 20 in from its top-left.
  GameObject& card = rt().createObject("card", &c.transform());
  card.addComponent<RectTransform>().place({0, 0}, {400, 300}, {200, 100});
  GameObject& labelObj = element("label", card, {20, 20}, {40, 20});
  Image& inner = labelObj.addComponent<Image>();
  card.addComponent<Image>();

  card.transform().setLocalScale({0.5f, 0.5f, 1});
  // The card: 100 x 50 round its centre; the label half as far in and half as big.
  expectRect(screenRectOf(card), {350, 275}, {450, 325}, "card");
  expectRect(screenRectOf(labelObj), {360, 285}, {380, 295}, "label");
  // The frame's layout agrees with the hit rectangles, and hands the label half the scale.
  for (const auto& item : ui().layout())
    if (item.graphic == &inner) {
      expectRect(item.rect, {360, 285}, {380, 295}, "drawn label");
      EXPECT_NEAR(item.scale, 0.5f, 1e-5);
    }

  // A bar filling to half its width: the element narrows, what is on it keeps its size.
  card.transform().setLocalScale({0.5f, 1, 1});
  expectRect(screenRectOf(card), {350, 250}, {450, 350}, "bar");
  expectRect(screenRectOf(labelObj), {370, 270}, {410, 290}, "label on the bar");
}

}  // namespace
}  // namespace rl::test
