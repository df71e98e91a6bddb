#include "RuntimeFixture.h"

#include "meta/CamFarHandler.h"
#include "meta/Messages.h"
#include "meta/RewardWeaponImages.h"
#include "meta/DummyRotationScroller.h"
#include "meta/Level_Selection_Scroller_Controller.h"
#include "meta/SwipeCercular.h"
#include "meta/SwipeLevelSelection.h"
#include "meta/SwitchPanelHandler.h"
#include "meta/buttonAlpha.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rl::test {
namespace {

// A 1280×720 screen (the canvas's reference size, so reference pixels are screen pixels).
class MenuWidgetsTest : public RuntimeFixture {
 protected:
  MenuWidgetsTest() {
    Screen::width = 1280;
    Screen::height = 720;
    canvas_ = &rt().createObject("canvas");
    canvas_->addComponent<Canvas>();
  }

  EventSystem& events() { return rt().system<EventSystem>(); }

  GameObject& element(const char* name, Vec2 topLeft, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = rt().createObject(name, &(parent ? parent : canvas_)->transform());
    o.addComponent<RectTransform>().place({0, 0}, topLeft, size, {0, 0});
    o.addComponent<Image>();
    return o;
  }
  // The whole screen takes the pointer.
  GameObject& touchArea() { return element("touch area", {0, 0}, {1280, 720}); }

  Camera& mainCamera() {
    GameObject& o = rt().createObject("Main Camera");
    o.setTag("MainCamera");
    return o.addComponent<Camera>();
  }

  // Yaw in degrees of a rotation about the up axis, from its quaternion.
  static float yawOf(const Transform& t) {
    Quat q = t.rotation();
    if (q.w < 0) q = -q;
    return glm::degrees(2.0f * std::asin(std::clamp(q.y, -1.0f, 1.0f)));
  }

  GameObject* canvas_ = nullptr;
};

TEST_F(MenuWidgetsTest, PressHighlightShowsTheImageOnlyWhileTheButtonIsHeld) {
  GameObject& button = element("play", {100, 100}, {200, 80});
  button.addComponent<Button>();  // the usual pairing: both hear the press
  auto& alpha = button.addComponent<buttonAlpha>();
  Image& img = *button.getComponent<Image>();
  img.color = {0.2f, 0.3f, 0.4f, 0.5f};  // whatever the scene left there
  button.setActive(false);
  button.setActive(true);
  EXPECT_EQ(img.color, buttonAlpha::kReleased);

  events().pointerDown(0, {150, 120});
  EXPECT_EQ(img.color, Vec4(1, 1, 1, 1));
  events().pointerMove(0, {900, 600});  // dragged off: still held
  EXPECT_EQ(img.color, Vec4(1, 1, 1, 1));
  events().pointerUp(0, {900, 600});
  EXPECT_EQ(img.color, Vec4(1, 1, 1, 0));

  // A press elsewhere leaves it alone; hidden while held, it comes back unlit.
  events().tap({700, 500});
  EXPECT_EQ(img.color, Vec4(1, 1, 1, 0));
  events().pointerDown(1, {150, 120});
  button.setActive(false);
  button.setActive(true);
  EXPECT_EQ(img.color, Vec4(1, 1, 1, 0));
  events().pointerUp(1, {150, 120});

  // A separate target image: that one is lit, the button's own is not touched.
  GameObject& glow = element("glow", {400, 100}, {50, 50});
  glow.getComponent<Image>()->raycastTarget = false;
  alpha.image = glow.getComponent<Image>();
  img.color = {0, 0, 0, 1};
  events().pointerDown(0, {150, 120});
  EXPECT_EQ(glow.getComponent<Image>()->color, Vec4(1, 1, 1, 1));
  EXPECT_EQ(img.color, Vec4(0, 0, 0, 1));
  events().pointerUp(0, {150, 120});
}

TEST_F(MenuWidgetsTest, PressHighlightWithoutAnImageReportsOnceAndCarriesOn) {
  log::Capture capture;
  GameObject& bare = rt().createObject("bare", &canvas_->transform());
  auto& alpha = bare.addComponent<buttonAlpha>();
  alpha.onPointerDown({});
  alpha.onPointerUp({});
  EXPECT_EQ(capture.warnings().size(), 1u);
  EXPECT_TRUE(capture.contains("no image"));
}

TEST_F(MenuWidgetsTest, CrosshairIsOffExactlyWhileTheSwitchPaneShows) {
  Image& crosshair = *element("crosshair", {620, 340}, {40, 40}).getComponent<Image>();
  ASSERT_TRUE(crosshair.isActiveAndEnabled());

  // The pane is the handler's own object; its close button calls "OffThisPanel".
  GameObject& pane = element("switch pane", {200, 100}, {800, 500});
  auto& handler = pane.addComponent<SwitchPanelHandler>();
  handler.crosshair = crosshair;
  pane.setActive(false);
  EXPECT_TRUE(crosshair.enabled());
  pane.setActive(true);
  EXPECT_FALSE(crosshair.enabled());

  GameObject& close = element("close", {700, 10}, {80, 80}, &pane);  // at (900, 110) on screen
  close.addComponent<Button>().onClick.addListener(
      [&] { pane.sendMessage(msg::meta::OffThisPanel, SendOptions::RequireReceiver); });
  events().tap({940, 150});
  EXPECT_FALSE(pane.activeSelf());
  EXPECT_TRUE(crosshair.enabled());

  pane.setActive(true);
  EXPECT_FALSE(crosshair.enabled());
  EXPECT_EQ(pane.sendMessage(msg::meta::OffThis, SendOptions::RequireReceiver), 1);
  EXPECT_FALSE(pane.activeSelf());
  EXPECT_TRUE(crosshair.enabled());
}

TEST_F(MenuWidgetsTest, ASeparateSwitchPaneKeepsTheCrosshairOffUntilItIsHidden) {
  Image& crosshair = *element("crosshair", {620, 340}, {40, 40}).getComponent<Image>();
  GameObject& pane = element("switch pane", {200, 100}, {800, 500});
  GameObject& holder = element("closer", {0, 0}, {10, 10});
  auto& handler = holder.addComponent<SwitchPanelHandler>();
  handler.crosshair = crosshair;
  handler.OffSwitchPane = pane;
  frames(1);
  EXPECT_FALSE(crosshair.enabled());

  handler.OffThis();
  EXPECT_FALSE(pane.activeSelf());
  EXPECT_TRUE(holder.activeSelf());
  EXPECT_TRUE(crosshair.enabled());

  // Shown or hidden by anyone else, the crosshair follows within the frame.
  pane.setActive(true);
  frames(1);
  EXPECT_FALSE(crosshair.enabled());
  pane.setActive(false);
  frames(1);
  EXPECT_TRUE(crosshair.enabled());

  // "OffThisPanel" hides the handler's own object, not the pane.
  pane.setActive(true);
  frames(1);
  holder.sendMessage(msg::meta::OffThisPanel);
  EXPECT_FALSE(holder.activeSelf());
  EXPECT_TRUE(pane.activeSelf());
  EXPECT_FALSE(crosshair.enabled());

  // No crosshair to manage is not an error.
  GameObject& other = element("no crosshair", {0, 0}, {10, 10});
  other.addComponent<SwitchPanelHandler>().OffThis();
  frames(1);
  EXPECT_FALSE(other.activeSelf());
}

TEST_F(MenuWidgetsTest, DragScrollerSlidesWithTheFingerThenGlidesUntilASpeedDropsBelowZero) {
  // Env is a world object (moves along world x), the level panel an interface element.
  struct Case {
    float dragDx;
    float sign;
  };
  for (Case c : {Case{+50, +1.0f}, Case{-50, -1.0f}}) {
    SCOPED_TRACE(c.dragDx);
    GameObject& area = touchArea();
    GameObject& panel = element("levels", {0, 200}, {1280, 300});
    panel.getComponent<Image>()->raycastTarget = false;
    GameObject& env = rt().createObject("background");
    auto& swipe = area.addComponent<SwipeLevelSelection>();
    swipe.LevelPanel = panel;
    swipe.Env = env;
    swipe.SpeedEnv = 3;
    swipe.SpeedPanel = 100;
    auto& rect = *panel.getComponent<RectTransform>();
    auto envX = [&] { return env.transform().position().x; };

    events().pointerDown(0, {600, 300});
    events().pointerMove(0, {600 + c.dragDx, 300});
    EXPECT_FALSE(swipe.IsStopped);
    EXPECT_FLOAT_EQ(envX(), c.sign * 3);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, c.sign * 100);
    events().pointerMove(0, {600 + c.dragDx, 340});  // straight down: no slide
    EXPECT_FLOAT_EQ(envX(), c.sign * 3);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, c.sign * 100);
    frames(3);  // held still: nothing glides
    EXPECT_FLOAT_EQ(envX(), c.sign * 3);

    events().pointerUp(0, {600 + c.dragDx, 340});
    EXPECT_TRUE(swipe.IsStopped);
    EXPECT_FLOAT_EQ(swipe.currentSpeedEnv, 3);
    EXPECT_FLOAT_EQ(swipe.CurrentSpeedPanel, 100);

    // Per frame: the background steps 2, 1, 0, −1; the panel 60, 20, −20; then both rest.
    const std::vector<float> env_at = {5, 6, 6, 5, 5, 5};
    const std::vector<float> panel_at = {160, 180, 160, 160, 160, 160};
    for (std::size_t f = 0; f < env_at.size(); ++f) {
      frames(1);
      EXPECT_FLOAT_EQ(envX(), c.sign * env_at[f]) << "frame " << f + 1;
      EXPECT_FLOAT_EQ(rect.anchoredPosition.x, c.sign * panel_at[f]) << "frame " << f + 1;
      if (f == 3) {
        EXPECT_EQ(swipe.counterForPanel, 49);  // reset to 50 on its last step
      }
    }
    EXPECT_FLOAT_EQ(swipe.currentSpeedEnv, -1);
    EXPECT_FLOAT_EQ(swipe.CurrentSpeedPanel, -20);
    EXPECT_EQ(swipe.counterForEnv, 48);

    // A new drag takes over from a glide.
    swipe.currentSpeedEnv = 10;
    events().pointerDown(0, {600, 300});
    events().pointerMove(0, {600 + c.dragDx, 300});
    EXPECT_FALSE(swipe.IsStopped);
    frames(2);
    EXPECT_FLOAT_EQ(envX(), c.sign * 8);
    events().pointerUp(0, {600, 300});
    rt().destroy(area);
    rt().destroy(panel);
    rt().destroy(env);
    frames(1);
  }
}

TEST_F(MenuWidgetsTest, DialTurnsTheModelWithThePointerAroundItsScreenPosition) {
  mainCamera();  // at the origin looking along +z: screen centre is (640, 360)
  GameObject& model = rt().createObject("Character");
  model.transform().setPosition({0, 0, 10});
  GameObject& area = touchArea();
  auto& dial = area.addComponent<Level_Selection_Scroller_Controller>();
  dial.Character = &model.transform();
  EXPECT_TRUE(dial.isTriggered);

  // Pressed to the right of the model (0°), dragged below it (90° on a y-down screen).
  events().pointerDown(0, {740, 360});
  ASSERT_TRUE(dial.startAngle());
  EXPECT_NEAR(*dial.startAngle(), 0.0f, 1e-3f);
  events().pointerMove(0, {640, 460});
  EXPECT_NEAR(glm::distance(model.transform().forward(), Vec3(1, 0, 0)), 0.0f, 1e-4f);
  events().pointerMove(0, {540, 360});
  EXPECT_NEAR(glm::distance(model.transform().forward(), Vec3(0, 0, -1)), 0.0f, 1e-4f);
  events().pointerUp(0, {540, 360});

  // Facing the camera its right side lies to the left (180°): the press remembers that,
  // so a drag that hasn't gone round leaves the model where it was.
  model.transform().setRotation(glm::angleAxis(glm::radians(180.0f), axis::kUp));
  events().pointerDown(0, {740, 360});
  EXPECT_NEAR(std::abs(*dial.startAngle()), 180.0f, 1e-3f);
  events().pointerMove(0, {740, 360});
  EXPECT_NEAR(glm::distance(model.transform().forward(), Vec3(0, 0, -1)), 0.0f, 1e-4f);
  events().pointerMove(0, {640, 460});  // 90 − (−180) = 270°
  EXPECT_NEAR(glm::distance(model.transform().forward(), Vec3(-1, 0, 0)), 0.0f, 1e-4f);
  events().pointerUp(0, {640, 460});

  // Off the screen centre, angles are measured around where the model is drawn.
  model.transform().setPosition({3, 2, 10});
  model.transform().setRotation(kIdentityRotation);
  Vec2 at(Camera::main()->worldToScreenPoint(model.transform().position()));
  events().pointerDown(0, at + Vec2(0, -100));  // above it: −90°
  events().pointerMove(0, at + Vec2(100, 0));   // right of it: 0°
  EXPECT_NEAR(yawOf(model.transform()), 90.0f, 0.5f);
  events().pointerUp(0, at + Vec2(100, 0));
}

TEST_F(MenuWidgetsTest, DialWithoutACameraOrModelIgnoresThePress) {
  GameObject& model = rt().createObject("Character");
  model.transform().setPosition({0, 0, 10});
  GameObject& area = touchArea();
  auto& dial = area.addComponent<Level_Selection_Scroller_Controller>();
  log::Capture capture;
  events().pointerDown(0, {740, 360});  // model not set
  EXPECT_FALSE(dial.startAngle());
  events().pointerUp(0, {740, 360});
  dial.Character = &model.transform();
  events().pointerDown(0, {740, 360});  // no main camera
  events().pointerMove(0, {640, 460});
  events().pointerUp(0, {640, 460});
  EXPECT_FALSE(dial.startAngle());
  EXPECT_EQ(model.transform().rotation(), kIdentityRotation);
  EXPECT_EQ(capture.warnings().size(), 2u);
  EXPECT_TRUE(capture.contains("no camera"));
}

TEST_F(MenuWidgetsTest, TurnToTargetCoversOneHundredthOfTheRemainingTurnEachFrame) {
  GameObject& target = rt().createObject("dummy");
  target.transform().setRotation(glm::angleAxis(glm::radians(90.0f), axis::kUp));
  GameObject& model = rt().createObject("model");
  auto& follow = model.addComponent<DummyRotationScroller>();
  follow.target = &target.transform();
  EXPECT_FLOAT_EQ(follow.turnSpeed, 0.01f);
  frames(1);
  EXPECT_NEAR(yawOf(model.transform()), 0.9f, 1e-3f);
  frames(99);
  EXPECT_NEAR(yawOf(model.transform()), 90.0f * (1.0f - std::pow(0.99f, 100.0f)), 0.01f);
  rt().destroy(target);
  frames(1);  // gone at the end of this frame
  float left = yawOf(model.transform());
  frames(3);  // a target gone leaves the model where it is
  EXPECT_EQ(yawOf(model.transform()), left);
}

TEST_F(MenuWidgetsTest, TurntableStepsOneAndAHalfDegreesWithinItsLimits) {
  GameObject& model = rt().createObject("Character");
  GameObject& area = touchArea();
  area.addComponent<SwipeCercular>().Character = &model.transform();
  auto drag = [&](float dx, int events_) {
    events().pointerDown(0, {640, 360});
    Vec2 p{640, 360};
    for (int i = 0; i < events_; ++i) events().pointerMove(0, p += Vec2(dx, 0));
    events().pointerUp(0, p);
  };
  drag(+5, 3);
  EXPECT_NEAR(yawOf(model.transform()), 4.5f, 1e-3f);
  // Right: still turns at 34.5° (y 0.297), one more step to 36° (y 0.309) and no further.
  drag(+2, 60);
  EXPECT_NEAR(yawOf(model.transform()), 36.0f, 1e-2f);
  // Left: turns while y ≥ −0.228, which ends at −27° (y −0.233).
  drag(-2, 100);
  EXPECT_NEAR(yawOf(model.transform()), -27.0f, 1e-2f);
  drag(0, 5);  // up and down only
  events().pointerDown(0, {640, 360});
  events().pointerMove(0, {640, 200});
  events().pointerUp(0, {640, 200});
  EXPECT_NEAR(yawOf(model.transform()), -27.0f, 1e-2f);
  drag(+3, 1);
  EXPECT_NEAR(yawOf(model.transform()), -25.5f, 1e-2f);
}

TEST_F(MenuWidgetsTest, FarClipHandlerHoldsLayer29AtItsValueAndTheRendererHonoursIt) {
  Camera& cam = mainCamera();
  cam.layerCullDistances[3] = 99.0f;  // a table the scene left behind is replaced
  auto& far = cam.gameObject().addComponent<CamFarHandler>();
  EXPECT_FLOAT_EQ(far.Val, -20.0f);
  auto cube = [&](float z, int layer) {
    GameObject& o = rt().createObject("cube");
    o.setLayer(layer);
    o.transform().setPosition({0, 0, z});
    o.addComponent<MeshRenderer>(primitives::box(), Material::make(Vec4(1.0f)));
  };
  cube(80, 29);
  cube(80, 0);
  frames(1);
  std::array<float, 32> expected{};
  expected[29] = -20.0f;
  EXPECT_EQ(cam.layerCullDistances, expected);
  const RenderStats& stats = rt().system<Renderer>().stats();
  EXPECT_EQ(stats.drawn, 2);  // at or below 0 the layer is drawn out to the far clip

  cam.layerCullDistances[29] = 500.0f;
  far.Val = 50.0f;
  frames(1);
  EXPECT_FLOAT_EQ(cam.layerCullDistances[29], 50.0f);
  EXPECT_EQ(stats.drawn, 1);
  EXPECT_EQ(stats.culled, 1);

  // Not on a camera: said once, nothing else happens.
  log::Capture capture;
  GameObject& stray = rt().createObject("stray");
  stray.addComponent<CamFarHandler>();
  frames(3);
  EXPECT_EQ(capture.warnings().size(), 1u);
  EXPECT_TRUE(capture.contains("no camera"));
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

class RewardPicturesTest : public RuntimeFixture {};

TEST_F(RewardPicturesTest, OnePictureShowsAtATimeAndAStrayNumberShowsNone) {
  GameObject& panel = rt().createObject("RewardPictures");
  RewardWeaponImages& pictures = panel.addComponent<RewardWeaponImages>();
  for (int n = 0; n <= 9; ++n) pictures.WeaponsImage.emplace_back(&rt().createObject("Weapon" + std::to_string(n), &panel.transform()));
  pictures.WeaponToOn(5);
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(pictures.WeaponsImage[n]->activeSelf(), n == 5) << n;
  panel.sendMessage(msg::meta::WeaponToOn, 2);
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(pictures.WeaponsImage[n]->activeSelf(), n == 2) << n;
  pictures.WeaponToOn(42);
  for (int n = 0; n <= 9; ++n) EXPECT_FALSE(pictures.WeaponsImage[n]->activeSelf()) << n;
  pictures.WeaponToOn(-1);
  EXPECT_FALSE(pictures.WeaponsImage[0]->activeSelf());
}

}  // namespace
}  // namespace rl::test
