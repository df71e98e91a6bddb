// The menu, the store, the mission's HUD and its result panel in a real window in Arabic,
// Russian and German: every label that shrinks to fit stays inside its box, Arabic is
// drawn joined and in visual order. The frames are saved (to RL_EVIDENCE_DIR when set).
#include "WindowScreensFixture.h"

#include "common/GameManager1.h"
#include "common/Language_Changer_Manager.h"
#include "hud/InGameGUI.h"
#include "level/GameManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/BidiText.h"
#include "platform/ui/Text.h"


namespace rl::test {
namespace {

class WindowLanguagesTest : public WindowScreensFixture<::testing::TestWithParam<int>> {
 protected:
  void SetUp() override {
    GameManager::resetStatics();
    GameManager1::make_weapon_selection = false;
    InGameGUI::agent_arrive_or_not = false;
    Language_Changer_Manager::resetStatics();
    {
      auto save = PreferenceStore::open(dir_.path() / "prefs.sqlite");
      save->setInt("CutScenePlayed", 1);
      save->setInt("language_selected", GetParam());
      save->setInt("LangNum", GetParam());
      save->setInt("LangPrefNew", GetParam());
      save->setInt("total_coins", 260);
    }
    WindowScreensFixture::SetUp();
  }
  void TearDown() override {
    session_.reset();
    GameManager::resetStatics();
    Language_Changer_Manager::resetStatics();
    PreferenceStore::setCurrent(PreferenceStore::inMemory());
  }
  bool open(const std::string& scene) {
    session_.reset();
    app::WindowedOptions options = windowTestOptions(scene, dir_.path(), 21);
    std::string error;
    auto failure = app::WindowedSession::Failure::None;
    session_ = app::WindowedSession::open(options, error, &failure);
    if (!session_) ADD_FAILURE() << error;
    return session_ != nullptr;
  }

  // The menus of a language wait longer for their first frame (their fonts load).
  void click(const char* name) { WindowScreensFixture::click(name, 240); }
  std::string tag() {
    return GetParam() == 5 ? "arabic" : GetParam() == 7 ? "russian" : "german";
  }
  // Saves the frame, then checks every label on show that keeps to its box.
  void shotAndCheck(const std::string& screen) {
    frames(2);
    EXPECT_TRUE(session_->saveScreenshot(out_ / (screen + "_" + tag() + ".png")));
    int checked = 0;
    for (Text* text : rt().findObjectsOfType<Text>()) {
      if (!text->gameObject().activeInHierarchy() || !text->shrinkToFit || text->lines().empty()) continue;
      const ScreenRect rect = screenRectOf(text->gameObject());
      for (const TextLine& line : text->lines())
        EXPECT_LE(line.width, rect.width() + 1.0f)
            << screen << ": \"" << text->text << "\" on " << text->gameObject().name() << " spills out";
      if (GetParam() == 5 && hasRightToLeft(text->text) && text->lines().size() == 1) {
        EXPECT_EQ(text->lines()[0].text, shapeForDisplay(text->text)) << text->text;
        EXPECT_EQ(text->font, FontFace::Arabic) << text->text;
      }
      ++checked;
    }
    EXPECT_GE(checked, 3) << screen;
  }
  std::string captionOf(const char* button) {
    GameObject* b = rt().find(button);
    if (!b) return {};
    for (Transform* child : b->transform().children())
      if (auto* t = child->gameObject().getComponent<Text>()) return t->text;
    return {};
  }
};

TEST_P(WindowLanguagesTest, MenuStoreHudAndResultReadInTheLanguageAndFitTheirBoxes) {
  if (!open("main_menu")) return;
  frames(10);
  ASSERT_TRUE(showing("MainPanel"));
  const char* play = GetParam() == 5 ? "العب" : GetParam() == 7 ? "ИГРАТЬ" : "SPIELEN";
  EXPECT_EQ(captionOf("PlayButton"), play);
  shotAndCheck("menu");
  click("SettingsButton");
  shotAndCheck("settings");
  click("BackButton");
  click("LanguageButton");
  shotAndCheck("language_panel");
  click("OkButton");
  // Sharing puts the game's line and link on the clipboard, and says so.
  click("ShareButton");
  click("ShareNowButton");
  char* clipboard = SDL_GetClipboardText();
  const std::string copied = clipboard ? clipboard : "";
  SDL_free(clipboard);
  EXPECT_NE(copied.find("https://"), std::string::npos) << copied;
  EXPECT_EQ(copied.rfind(Language_Changer_Manager::instance->GetLogicalText(
                             "Take the ridge with me in Ridgeline, a sniper shooter:"), 0), 0u) << copied;
  shotAndCheck("share");
  click("BackButton");
  click("SuppliesButton");
  ASSERT_TRUE(showing("StorePanel"));
  shotAndCheck("store");

  GameManager::level_no = 1;
  GameManager::ModeNum = 0;
  if (!open("1")) return;
  ASSERT_TRUE(until([&] { return showing("TapToStart"); }, 600));
  shotAndCheck("briefing");
  click("TapToStart");
  ASSERT_TRUE(until([&] { return showing("PauseButton"); }, 120));
  frames(30);
  shotAndCheck("hud");
  InGameGUI& gui = *rt().findObjectOfType<InGameGUI>();
  gui.game_is_ended(true);
  ASSERT_TRUE(until([&] { return gui.level_success_panel && gui.level_success_panel->activeInHierarchy(); }, 240));
  frames(60);
  shotAndCheck("result");
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguagesTest, ::testing::Values(5, 7, 4));

}  // namespace
}  // namespace rl::test
