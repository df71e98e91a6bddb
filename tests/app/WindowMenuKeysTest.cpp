// The menus by keyboard in a real window, with SDL key events alone: arrows move a focus
// frame, Enter presses, Escape goes back one screen and on the main panel leaves the way
// the menu's exit does (the like-question once, then quitting).
#include "WindowSessionFixture.h"

#include "hud/InGameGUI.h"
#include "level/GameManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuNavigator.h"

#include "platform/core/Screen.h"

#include <functional>

namespace rl::test {
namespace {

class WindowMenuKeysTest : public WindowSessionFixture<> {
 protected:
  void SetUp() override {
    WindowSessionFixture::SetUp();
    app::WindowedOptions options = windowTestOptions("main_menu", dir_.path(), 7);
    RL_OPEN_WINDOW_OR_SKIP(session_, options);
  }
  bool showing(const char* name) { return rt().find(name) != nullptr; }
  MenuNavigator& nav() { return *rt().findObjectOfType<MenuNavigator>(); }
  std::string focusedName() {
    Button* b = nav().focused();
    return b ? b->gameObject().name() : "";
  }
  // A key pressed and let go, and two frames: one for the event, one for what it did.
  void key(SDL_Scancode code) {
    pressKey(*session_, code);
    session_->stepFrame();
    session_->stepFrame();
  }
};

TEST_F(WindowMenuKeysTest, ArrowsEnterAndEscapeFindTheirWayRoundTheMenu) {
  ASSERT_TRUE(until([&] { return showing("MainPanel") || showing("LanguagePanel"); }, 60));
  for (int i = 0; i < 10; ++i) session_->stepFrame();  // the menu's first frames settle
  EXPECT_FALSE(nav().showingFocus()) << "no frame before the keys are used";
  // A fresh save opens on the language panel; Escape leaves it as its OK would.
  ASSERT_TRUE(showing("LanguagePanel"));
  key(SDL_SCANCODE_ESCAPE);
  ASSERT_FALSE(showing("LanguagePanel"));
  ASSERT_TRUE(showing("MainPanel"));
  // The keys are in use now: the frame is on PLAY.
  EXPECT_TRUE(nav().showingFocus());
  EXPECT_EQ(focusedName(), "PlayButton");
  EXPECT_TRUE(showing("FocusFrame"));
  session_->saveScreenshot(std::filesystem::path(RL_BINARY_DIR) / "window_menu_focus_play.png");
  key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(focusedName(), "CampaignButton");
  key(SDL_SCANCODE_UP);
  EXPECT_EQ(focusedName(), "PlayButton");

  // Enter presses; Escape goes back one screen.
  key(SDL_SCANCODE_DOWN);
  key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(showing("ChapterScreen"));
  EXPECT_FALSE(showing("MainPanel"));
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(showing("MainPanel"));
  EXPECT_FALSE(showing("ChapterScreen"));

  // The arsenal, opened with the mouse, and left with Escape.
  ASSERT_TRUE(clickButton(*session_, "ArsenalButton"));
  session_->stepFrame();
  session_->stepFrame();
  ASSERT_TRUE(showing("WeaponStore"));
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(showing("WeaponStore"));
  EXPECT_TRUE(showing("MainPanel"));

  // On the main panel of a fresh game Escape asks once whether the player likes the game;
  // Escape steps back out of the question unanswered, and the next Escape leaves.
  key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(showing("WantToRate"));
  EXPECT_EQ(focusedName(), "YesButton");
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(showing("WantToRate"));
  EXPECT_TRUE(showing("MainPanel"));
  EXPECT_FALSE(session_->window().quitRequested());
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(showing("WantToRate")) << "asked once";
  EXPECT_TRUE(session_->window().quitRequested());
  EXPECT_FALSE(session_->stepFrame()) << "the window closes";
}

TEST_F(WindowMenuKeysTest, APadDrivesTheMenuWithTheDpadAAndB) {
  ASSERT_TRUE(until([&] { return showing("MainPanel") || showing("LanguagePanel"); }, 60));
  for (int i = 0; i < 10; ++i) session_->stepFrame();
  auto pad = [&](SDL_GameControllerButton b) {
    pressPadButton(b);
    session_->stepFrame();
    session_->stepFrame();
  };
  ASSERT_TRUE(showing("LanguagePanel"));
  pad(SDL_CONTROLLER_BUTTON_B);  // back: the language panel's OK
  ASSERT_TRUE(showing("MainPanel"));
  EXPECT_EQ(focusedName(), "PlayButton");
  pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focusedName(), "CampaignButton");
  pad(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(showing("ChapterScreen"));
  pad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(showing("MainPanel"));
  pad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(showing("WantToRate")) << "B on the main menu leaves as Escape does: the like-question first";
}

TEST_F(WindowMenuKeysTest, TheDesktopMenuHasAQuitButtonThatAsksAboutTheGameFirst) {
  ASSERT_TRUE(until([&] { return showing("MainPanel") || showing("LanguagePanel"); }, 60));
  for (int i = 0; i < 10; ++i) session_->stepFrame();  // the menu's first frames settle
  if (showing("LanguagePanel")) ASSERT_TRUE(clickButton(*session_, "OkButton"));
  session_->stepFrame();
  session_->stepFrame();
  ASSERT_TRUE(clickButton(*session_, "QuitButton"));
  session_->stepFrame();
  session_->stepFrame();
  ASSERT_TRUE(showing("WantToRate"));
  ASSERT_TRUE(clickButton(*session_, "YesButton"));
  session_->stepFrame();
  session_->stepFrame();
  EXPECT_FALSE(showing("WantToRate"));
  ASSERT_TRUE(showing("RateUsPanel")) << "a yes leads to the rating dialog";
  EXPECT_FALSE(session_->window().quitRequested());
  ASSERT_TRUE(clickButton(*session_, "LaterButton"));
  session_->stepFrame();
  session_->stepFrame();
  EXPECT_TRUE(session_->window().quitRequested()) << "closing the dialog on the way out leaves";
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

// F11 from a small window: the interface follows the size the window really has, which
// on an X server without a window manager is the old one (SDL reports the desktop's).
TEST(WindowFullscreenTest, TheInterfaceKeepsToTheRealSizeAcrossF11) {
  resetGameStatics();
  TempDir dir;
  app::WindowedOptions options;
  options.scene = "main_menu";
  options.saveDir = dir.path();
  options.width = 800;
  options.height = 450;
  options.fixedStep = true;
  options.vsync = false;
  std::string error;
  app::WindowedSession::Failure failure = app::WindowedSession::Failure::None;
  auto session = app::WindowedSession::open(options, error, &failure);
  if (!session && failure == app::WindowedSession::Failure::NoWindow) GTEST_SKIP() << "no display: " << error;
  ASSERT_NE(session, nullptr) << error;
  for (int i = 0; i < 5; ++i) session->stepFrame();
  ASSERT_EQ(Screen::width, 800);
  for (int round = 0; round < 2; ++round) {
    pressKey(*session, SDL_SCANCODE_F11);
    for (int i = 0; i < 10; ++i) session->stepFrame();
    EXPECT_EQ(session->window().fullscreen(), round == 0);
    // What the server says the window is, against what the interface was laid out for.
    int realWidth = 0, realHeight = 0;
    if (!session->window().serverSize(realWidth, realHeight)) GTEST_SKIP() << "not on X";
    EXPECT_EQ(Screen::width, realWidth);
    EXPECT_EQ(Screen::height, realHeight);
    EXPECT_EQ(session->window().drawableWidth(), realWidth);
    // The language panel (a fresh save opens on it) stands in the window's middle.
    GameObject* ok = session->runtime().find("OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_NEAR(screenRectOf(*ok).center().x, realWidth / 2.0f, 1.0f);
  }
  session.reset();
  resetGameStatics();
  PreferenceStore::setCurrent(PreferenceStore::inMemory());
}

}  // namespace
}  // namespace rl::test
