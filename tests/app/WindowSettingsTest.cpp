// The PC settings set up in a real window with SDL mouse and key events, then a restart:
// the second session's mission has the wider field of view (the same soldier sits nearer
// the middle of the picture), the inverted look, and the reload on the key the player chose.
#include "RuntimeFixture.h"
#include "GameStatics.h"
#include "WindowTestSupport.h"

#include "hud/InGameGUI.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "platform/fpskit/AimControl.h"
#include "platform/fpskit/LookControl.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <filesystem>
#include <functional>

namespace rl::test {
namespace {

class WindowSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    session_.reset();
    resetGameStatics();
    PreferenceStore::setCurrent(PreferenceStore::inMemory());
  }
  void open(const char* scene) {
    session_.reset();
    resetGameStatics();
    GameManager::level_no = 1;
    app::WindowedOptions options = windowTestOptions(scene, dir_.path(), 4242);
    RL_OPEN_WINDOW_OR_SKIP(session_, options);
  }
  Runtime& rt() { return session_->runtime(); }
  bool until(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      if (!session_->stepFrame()) return false;
    }
    return condition();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(session_->stepFrame()) << "the window closed";
  }
  void click(const char* name) {
    ASSERT_TRUE(clickButton(*session_, name));
    frames(3);
  }
  std::string textOf(const char* name) {
    GameObject* o = rt().find(name);
    Text* t = o ? o->getComponentInChildren<Text>() : nullptr;
    return t ? t->text : "";
  }
  void shot(const char* name) {
    session_->saveScreenshot(std::filesystem::path(RL_BINARY_DIR) / name);
  }

  TempDir dir_;
  std::unique_ptr<app::WindowedSession> session_;
};

TEST_F(WindowSettingsTest, TheViewTheLookAndAKeySetInTheMenuHoldInTheMissionAfterARestart) {
  open("main_menu");
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(until([&] { return rt().find("MainPanel") || rt().find("LanguagePanel"); }, 90));
  frames(10);
  if (rt().find("LanguagePanel")) {
    pressKey(*session_, SDL_SCANCODE_ESCAPE);
    frames(3);
  }
  click("SettingsButton");
  click("ControlsButton");
  ASSERT_NE(rt().find("ControlsPanel"), nullptr);
  click("FieldOfViewPlus");
  click("FieldOfViewPlus");
  click("InvertLook");
  click("Bind_Reload_Keys");
  pressKey(*session_, SDL_SCANCODE_F);
  frames(4);
  EXPECT_EQ(textOf("Bind_Reload_Keys"), "F");
  // A key already in use is refused in plain words.
  click("Bind_Fire2_Keys");
  pressKey(*session_, SDL_SCANCODE_F);
  frames(4);
  EXPECT_EQ(textOf("BindMessage"), "F IS USED BY RELOAD");
  shot("window_settings_controls.png");
  click("BackButton");
  click("DisplayButton");
  ASSERT_NE(rt().find("DisplayPanel"), nullptr);
  shot("window_settings_display.png");
  prefs().setInt("CutScenePlayed", 1);

  // The restart.
  open("1");
  if (HasFatalFailure()) return;
  EXPECT_FLOAT_EQ(prefs().getFloat("FieldOfView", 0), 70.0f);
  frames(5);
  ASSERT_TRUE(clickButton(*session_, "TapToStart"));
  frames(20);
  InGameGUI& gui = *rt().findObjectOfType<InGameGUI>();
  ASSERT_EQ(gui.Mode, InGameGUI::kPlaying);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);

  // The same soldier, at the same moment, with the wider view and then today's: nearer the
  // middle with the wider one, by the ratio of the two views' tangents.
  LookControl& look = *rt().findObjectOfType<LookControl>();
  EnemyWaveSystem& waves = *rt().findObjectOfType<EnemyWaveSystem>();
  GameObject* soldier = nullptr;
  for (const auto& e : waves.EnemySpawned)
    if (e && e->activeInHierarchy() && !soldier) soldier = e.get();
  ASSERT_NE(soldier, nullptr);
  const Vec3 d = soldier->transform().position() + Vec3(0, 1.3f, 0) - camera->transform().position();
  // Turn so the soldier stands off to the side, then hold still.
  look.yaw = glm::degrees(std::atan2(d.x, d.z)) - 20.0f;
  look.pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
  frames(40);
  const Vec3 target = soldier->transform().position() + Vec3(0, 1.3f, 0);
  const float wide = std::fabs(camera->worldToScreenPoint(target).x - Screen::width / 2.0f);
  shot("window_settings_fov70.png");
  // Today's view for comparison (the scope's control keeps the view it holds unscoped).
  AimControl* aim = camera->getComponent<AimControl>();
  ASSERT_NE(aim, nullptr);
  EXPECT_FLOAT_EQ(aim->normalFOV, 70.0f);
  aim->normalFOV = camera->fieldOfView = 60.0f;
  frames(1);
  ASSERT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  const float narrow = std::fabs(camera->worldToScreenPoint(target).x - Screen::width / 2.0f);
  shot("window_settings_fov60.png");
  ASSERT_GT(narrow, 50.0f);
  EXPECT_NEAR(wide / narrow, std::tan(glm::radians(30.0f)) / std::tan(glm::radians(35.0f)), 0.02f);
  aim->normalFOV = camera->fieldOfView = 70.0f;

  // Inverted: the mouse pushed up looks down.
  ASSERT_TRUE(rt().system<InputSystem>().pointerCaptured());
  const float before = look.pitch;
  pushRelativeMotion(*session_, 0, -40);
  frames(1);
  EXPECT_GT(look.pitch, before) << "the view went the usual way";

  // F is the reload now.
  InputSystem& input = rt().system<InputSystem>();
  pushKey(*session_, SDL_SCANCODE_F, true);
  frames(1);
  EXPECT_TRUE(input.getButton("Reload"));
  pushKey(*session_, SDL_SCANCODE_F, false);
  pushKey(*session_, SDL_SCANCODE_R, true);
  frames(1);
  EXPECT_FALSE(input.getButton("Reload")) << "R still reloads";
  pushKey(*session_, SDL_SCANCODE_R, false);
  frames(1);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

// The DISPLAY page by mouse: each press reaches the window at once, and a session that
// takes the player's settings opens the way they were left.
TEST_F(WindowSettingsTest, TheDisplayPageChangesTheWindowAtOnceAndTheNextStartKeepsIt) {
  open("main_menu");
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(until([&] { return rt().find("MainPanel") || rt().find("LanguagePanel"); }, 90));
  frames(10);
  if (rt().find("LanguagePanel")) {
    pressKey(*session_, SDL_SCANCODE_ESCAPE);
    frames(3);
  }
  click("SettingsButton");
  // F11 switched the window before the page came up: the page says so.
  pressKey(*session_, SDL_SCANCODE_F11);
  frames(3);
  ASSERT_EQ(session_->window().mode(), Window::Mode::Borderless);
  click("DisplayButton");
  ASSERT_NE(rt().find("DisplayPanel"), nullptr);
  auto lit = [&](const char* name) {
    GameObject* o = rt().find(name);
    Image* image = o ? o->getComponent<Image>() : nullptr;
    return image && image->color.g > 0.5f;
  };
  EXPECT_TRUE(lit("ModeBorderless"));
  EXPECT_FALSE(lit("ModeWindow"));
  click("ModeWindow");
  EXPECT_TRUE(lit("ModeWindow"));
  EXPECT_EQ(session_->window().mode(), Window::Mode::Window);
  EXPECT_EQ(textOf("ResolutionValue"), "1280 x 720");
  // (On an X server without a window manager a borderless window keeps its size.)
  click("ModeBorderless");
  EXPECT_EQ(prefs().getInt("DisplayMode", 0), 1);
  EXPECT_EQ(session_->window().mode(), Window::Mode::Borderless);
  click("ModeWindow");
  EXPECT_EQ(prefs().getInt("DisplayMode", 1), 0);
  EXPECT_EQ(session_->window().mode(), Window::Mode::Window);
  click("ResolutionMinus");
  const std::string smaller = prefs().getString("Resolution", "");
  ASSERT_FALSE(smaller.empty());
  int w = 0, h = 0;
  SDL_GetWindowSize(session_->window().sdlWindow(), &w, &h);
  EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), smaller) << "the window did not take the size";
  EXPECT_LT(w, 1280);
  frames(3);
  EXPECT_EQ(Screen::width, session_->window().drawableWidth()) << "the interface is laid out for another size";

  click("VSync");
  EXPECT_EQ(prefs().getInt("VSync", 1), 0);
  EXPECT_FALSE(session_->window().vsync());
  click("FrameRateCapPlus");
  click("FrameRateCapPlus");
  EXPECT_EQ(prefs().getInt("FrameRateCap", 0), 60);
  EXPECT_EQ(Screen::frameRateCap, 60);
  EXPECT_EQ(textOf("FrameRateCapValue"), "60 FPS");
  click("InterfaceScalePlus");
  EXPECT_NEAR(prefs().getFloat("InterfaceScale", 0), 1.05f, 1e-4);
  EXPECT_NEAR(Canvas::interfaceScale, 1.05f, 1e-4);
  // Shadows and smoothed edges (off on a first start) come on at once, and stay on.
  const RenderSettings& look = rt().system<Renderer>().settings;
  EXPECT_FALSE(look.shadows);
  EXPECT_FALSE(look.antiAliasing);
  click("Shadows");
  EXPECT_EQ(prefs().getInt("Shadows", 0), 1);
  EXPECT_TRUE(look.shadows);
  click("AntiAliasing");
  EXPECT_EQ(prefs().getInt("AntiAliasing", 0), 1);
  EXPECT_TRUE(look.antiAliasing);
  click("Shadows");
  EXPECT_FALSE(look.shadows);
  EXPECT_TRUE(look.antiAliasing);

  // The next start, as the game makes it: the player's settings go on the window.
  session_.reset();
  Screen::frameRateCap = 0;
  app::WindowedOptions options = windowTestOptions("main_menu", dir_.path(), 4242);
  options.playerDisplaySettings = true;
  RL_OPEN_WINDOW_OR_SKIP(session_, options);
  frames(3);
  SDL_GetWindowSize(session_->window().sdlWindow(), &w, &h);
  EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), smaller);
  EXPECT_FALSE(session_->window().vsync());
  EXPECT_EQ(Screen::frameRateCap, 60);
  EXPECT_FALSE(rt().system<Renderer>().settings.shadows);
  EXPECT_TRUE(rt().system<Renderer>().settings.antiAliasing);
  // A size the command line gives wins over the saved one.
  session_.reset();
  options.sizeFromCommandLine = true;
  RL_OPEN_WINDOW_OR_SKIP(session_, options);
  frames(3);
  SDL_GetWindowSize(session_->window().sdlWindow(), &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  Screen::frameRateCap = 0;
  Canvas::interfaceScale = 1.0f;
}

}  // namespace
}  // namespace rl::test
