// The whole way in a real window, with mouse clicks alone: from the first screen on a
// new save through the consent question, the language panel, the main menu and the
// level grid into the first mission, and back to the menu from the pause menu.
#include "WindowSessionFixture.h"

#include "common/GameManager1.h"
#include "hud/InGameGUI.h"
#include "level/GameManager.h"
#include "platform/prefs/PreferenceStore.h"

#include <functional>

namespace rl::test {
namespace {

class WindowMenuFlowTest : public WindowSessionFixture<> {
 protected:
  void SetUp() override {
    WindowSessionFixture::SetUp();
    {
      // A save that has seen the first mission's cut scene and nothing else, so the
      // mission's buttons come at once.
      auto save = PreferenceStore::open(dir_.path() / "prefs.sqlite");
      save->setInt("CutScenePlayed", 1);
    }
    app::WindowedOptions options;
    options.saveDir = dir_.path();
    options.seed = 7;
    options.fixedStep = true;
    options.vsync = false;
    RL_OPEN_WINDOW_OR_SKIP(session_, options);
  }
  bool showing(const char* name) { return rt().find(name) != nullptr; }
  bool click(const char* name) {
    if (!until([&] { return showing(name); }, 120)) {
      ADD_FAILURE() << name << " never showed (scene \"" << rt().activeSceneName() << "\")";
      return false;
    }
    if (!clickButton(*session_, name)) return false;
    // Two frames: one for the events to come in, one for what they started.
    session_->stepFrame();
    session_->stepFrame();
    return true;
  }
  void shot(const char* name) {
    session_->stepFrame();  // a frame drawn with what is showing now
    session_->saveScreenshot(std::filesystem::path(RL_BINARY_DIR) / (std::string("window_flow_") + name + ".png"));
  }
};

TEST_F(WindowMenuFlowTest, FromTheFirstScreenToAMissionAndBackByMouse) {
  ASSERT_TRUE(until([&] { return showing("ConsentDialog"); }, 10));
  shot("consent");
  ASSERT_TRUE(click("AgreeButton"));
  ASSERT_TRUE(until([&] { return rt().activeSceneName() == "main_menu"; }, 6 * 60))
      << "the bar takes 5 s";
  ASSERT_TRUE(click("OkButton")) << "the language panel comes first on a fresh save";
  ASSERT_TRUE(showing("MainPanel"));
  ASSERT_TRUE(click("PlayButton"));
  ASSERT_TRUE(showing("LevelSelectionPanel"));
  shot("grid");
  ASSERT_TRUE(click("Slot1Open"));
  EXPECT_EQ(GameManager::level_no, 1);
  ASSERT_TRUE(until([&] { return rt().activeSceneName() == "1"; }, 120)) << "through the loading screen";

  ASSERT_TRUE(click("TapToStart"));
  ASSERT_TRUE(until([&] { return !showing("StartPanel"); }, 30));
  ASSERT_TRUE(until([&] { return showing("PauseButton"); }, 60));
  shot("mission");
  pressKey(*session_, SDL_SCANCODE_TAB);  // the pointer back from the view, for the HUD
  session_->stepFrame();
  ASSERT_TRUE(click("PauseButton"));
  ASSERT_TRUE(showing("PausePanel"));
  ASSERT_TRUE(click("HomeButton"));
  ASSERT_TRUE(until([&] { return rt().activeSceneName() == "main_menu"; }, 120));
  ASSERT_TRUE(until([&] { return showing("MainPanel"); }, 10));
  EXPECT_FALSE(showing("ConsentDialog"));
  EXPECT_FALSE(showing("LanguagePanel")) << "asked once";
}

}  // namespace
}  // namespace rl::test
