/*
 * Drives the main menu, the language panels and the mission HUD by tapping buttons by name, then
 * checks captions, visible pages and stored settings. SetUp clears static state and registers the
 * scenes, and a test writes any setting it needs before it opens the menu. The store links the
 * steps: a tap on a language writes its number there. The page rule is also tested on a panel
 * built by hand.
 */
#include "RuntimeFixture.h"

#include "common/GameManager1.h"
#include "common/Language_Changer_Manager.h"
#include "level/GameManager.h"
#include "meta/langauge_panels.h"
#include "meta/main_menu_1.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MissionHud.h"

namespace rl::test {
namespace {

class LanguageMenuTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    GameManager::resetStatics();
    // Statics outlive a test within one process, so a language chosen in one could leak into the
    // next.
    Language_Changer_Manager::resetStatics();
    GameManager1::make_weapon_selection = false;
    rt().system<UiSystem>();
    rt().system<EventSystem>();
    registerMainMenuScene(rt());
    rt().registerScene("1", [](Runtime&) {});
    // The mission's screens alone, as the mission scene builds them.
    rt().registerScene("hud", [](Runtime& r) {
      Language_Changer_Manager::ensure(r);
      buildMissionHud(r, {"LEVEL {}", "3"}, {"Eliminate {} hostiles", "5"}, false);
    });
  }
  void TearDown() override { Language_Changer_Manager::resetStatics(); }

  void openMenu() {
    rt().loadScene(kMainMenuScene);
    frames(2);
  }
  // Relies on find passing over inactive objects, so a hidden panel counts as not showing.
  bool showing(const std::string& name) { return rt().find(name) != nullptr; }
  void tap(const std::string& name) {
    ASSERT_TRUE(tapByName(rt(), name)) << name;
    frames(1);
  }
  // The caption of a button on show.
  std::string caption(const std::string& button) {
    // Failures come back as text in brackets, which lets a test expect a missing button. Only
    // direct children are searched, and the first Text wins.
    GameObject* b = rt().find(button);
    if (!b) return "(no " + button + ")";
    for (Transform* child : b->transform().children())
      if (auto* t = child->gameObject().getComponent<Text>()) return t->text;
    return "(no caption)";
  }
  Vec4 tint(int language) {
    // The list index is the language number. Going through the menu's list also reaches buttons on
    // pages that are not shown.
    return rt().findObjectOfType<main_menu_1>()->LangObjs[static_cast<std::size_t>(language)]->getComponent<Image>()->color;
  }
};

TEST_F(LanguageMenuTest, TheFirstOpeningShowsTheLanguagePanelWithButtonOneGreen) {
  openMenu();
  EXPECT_TRUE(showing("LanguagePanel"));
  EXPECT_FALSE(showing("MainPanel"));
  EXPECT_EQ(tint(1), Vec4(0, 1, 0, 1));
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(tint(n), Vec4(1, 1, 1, 1)) << n;
  EXPECT_TRUE(showing("LanguagePage1"));
  EXPECT_FALSE(showing("LanguagePage2"));
}

TEST_F(LanguageMenuTest, ChoosingALanguageChangesTheMenuAtOnceAndTheMissionNextTime) {
  openMenu();
  EXPECT_EQ(caption("PlayButton"), "(no PlayButton)") << "the language panel comes first";
  tap("OkButton");
  EXPECT_EQ(caption("PlayButton"), "PLAY");
  tap("LanguageButton");
  tap("NextLanguages");
  ASSERT_TRUE(showing("LanguagePage2"));
  tap("Language7");
  EXPECT_EQ(store().getInt("language_selected", 0), 7);
  EXPECT_EQ(store().getInt("LangPrefNew", 0), 7);
  EXPECT_FALSE(showing("LanguagePanel"));
  EXPECT_EQ(caption("PlayButton"), "ИГРАТЬ");
  EXPECT_EQ(caption("SettingsButton"), "НАСТРОЙКИ");
  // Opened again, the panel is on the page of the highlighted button, and it is green.
  tap("LanguageButton");
  EXPECT_TRUE(showing("LanguagePage2"));
  EXPECT_EQ(tint(7), Vec4(0, 1, 0, 1));
  EXPECT_EQ(tint(1), Vec4(1, 1, 1, 1));
  tap("OkButton");

  rt().loadScene("hud");
  frames(2);
  Text* tapText = rt().find("TapText") ? rt().find("TapText")->getComponent<Text>() : nullptr;
  ASSERT_NE(tapText, nullptr);
  EXPECT_EQ(tapText->text, "НАЖМИТЕ, ЧТОБЫ НАЧАТЬ");
  Text* objective = rt().find("Objective")->getComponent<Text>();
  // The number fills {} in the translated line: the 5 belongs in the middle of the English text
  // and at the end of this one.
  EXPECT_EQ(objective->text, "Уничтожьте противников: 5");
}

TEST_F(LanguageMenuTest, ThePageRuleOpensThePageOfTheHighlightedButton) {
  // Five languages to a page: 5 is the last on page 1 and 6 the first on page 2. Numbers outside 1
  // to 30, here 31 and 0, give 0, meaning no page.
  EXPECT_EQ(langauge_panels::pageOf(1), 1);
  EXPECT_EQ(langauge_panels::pageOf(5), 1);
  EXPECT_EQ(langauge_panels::pageOf(6), 2);
  EXPECT_EQ(langauge_panels::pageOf(11), 3);
  EXPECT_EQ(langauge_panels::pageOf(30), 6);
  EXPECT_EQ(langauge_panels::pageOf(31), 0);
  EXPECT_EQ(langauge_panels::pageOf(0), 0);
  // On a panel with all six pages.
  GameObject& holder = rt().createObject("Pages");
  // Kept inactive until the pages and the stored language are in place, because activating the
  // holder is what picks the page.
  holder.setActive(false);
  langauge_panels& pages = holder.addComponent<langauge_panels>();
  // Seven entries for six pages: entry 0 is a filler, so that an index equals its page number.
  for (int p = 0; p <= 6; ++p) pages.Panels.emplace_back(&rt().createObject("Page" + std::to_string(p), &holder.transform()));
  // Gives the one active page, -1 for none and -2 for several, so moving from 3 to 4 without
  // hiding 3 reads as -2.
  auto shown = [&] {
    int on = -1, count = 0;
    for (int p = 0; p <= 6; ++p)
      if (pages.Panels[p]->activeSelf()) on = p, ++count;
    return count > 1 ? -2 : on;
  };
  store().setInt("LangPrefNew", 11);
  holder.setActive(true);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(pages.current_panel, 3);
  pages.next_lang_btn_click();
  EXPECT_EQ(shown(), 4);
  holder.setActive(false);
  store().setInt("LangPrefNew", 31);
  holder.setActive(true);
  EXPECT_EQ(shown(), -1) << "no page for 31";
  pages.prev_lang_btn_click();
  EXPECT_EQ(shown(), 6) << "back from none wraps to the last page";
  pages.next_lang_btn_click();
  EXPECT_EQ(shown(), 1);
}

TEST_F(LanguageMenuTest, ThePackageLanguageArrowsWrapAtBothEnds) {
  // With a language stored, the menu skips the language panel, so SettingsButton can be tapped
  // straight away.
  store().setInt("language_selected", 1);
  openMenu();
  main_menu_1& menu = *rt().findObjectOfType<main_menu_1>();
  const int last = static_cast<int>(menu.PackageLangObjs.size()) - 1;
  ASSERT_GE(last, 10);
  tap("SettingsButton");
  EXPECT_TRUE(showing("PackageLanguage1"));
  // Written directly while language 1 is on show: the arrow has to count from the store, not from
  // the screen.
  store().setInt("LangNum", last);
  tap("LangUpButton");
  EXPECT_EQ(store().getInt("LangNum", 0), 1);
  EXPECT_TRUE(showing("PackageLanguage1"));
  EXPECT_FALSE(showing("PackageLanguage" + std::to_string(last)));
  tap("LangDownButton");
  EXPECT_EQ(store().getInt("LangNum", 0), last);
  EXPECT_TRUE(showing("PackageLanguage" + std::to_string(last)));
  EXPECT_FALSE(showing("PackageLanguage1"));
  // The package language is the interface language: the settings screen reads it at once.
  EXPECT_EQ(store().getInt("language_selected", 0), last);
  // One step down from 10 lands on 9, which the Italian caption below depends on; a longer list
  // would end on another language.
  tap("LangDownButton");
  EXPECT_EQ(store().getInt("LangNum", 0), last - 1);
  EXPECT_EQ(store().getInt("language_selected", 0), last - 1);
  Text* title = nullptr;
  for (Text* t : rt().findObjectsOfType<Text>())
    if (t->gameObject().name() == "PackageLanguageCaption") title = t;
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "LINGUA") << "language 9 is Italian";
}

}  // namespace
}  // namespace rl::test
