/*
 * Drives the main menu by tapping its buttons by name and reading back which panels show, what was
 * saved and which scene was asked for. Each test first sets the number of unlocked levels and then
 * loads the scene, since the menu builds its state from the save as it opens. The chosen mode,
 * level and chapter travel in static fields of GameManager, which outlive a scene load, so the
 * fixture resets them before each test.
 */
#include "RuntimeFixture.h"
#include "GameStatics.h"

#include "ads/AdManager.h"
#include "common/GameManager1.h"
#include "level/GameManager.h"
#include "meta/level_next_controller.h"
#include "meta/LevelUnlockedHandler.h"
#include "meta/loading_text.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MainMenuScene.h"

namespace rl::test {
namespace {

// The main menu on a save that has been through the first opening (language chosen).
class MainMenuTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    resetGameStatics();
    rt().system<UiSystem>();
    rt().system<EventSystem>();
    registerMainMenuScene(rt());
    // The level itself is not under test: an empty stage stands in for it.
    rt().registerScene("1", [](Runtime&) {});
    store().setInt("language_selected", 1);
    store().setFloat("sound_value", 0.5f);  // the menu takes the saved volume
  }

  // The save and the return flag have to be in place before the scene loads. The menu clears the
  // flag when it uses it, so it is set anew on each call, and the two frames let the panels
  // settle.
  void open(int levelsUnlocked, bool backFromNext = false) {
    store().setInt("levels_unlocked", levelsUnlocked);
    GameManager1::make_weapon_selection = backFromNext;
    rt().loadScene(kMainMenuScene);
    frames(2);
  }

  // Hidden panels count as not found here: the tests rely on find passing over inactive objects.
  bool showing(const std::string& name) { return rt().find(name) != nullptr; }
  // A failed ASSERT leaves only this helper, not the calling test, so the checks after a missing
  // button still run and may fail as well.
  void tap(const std::string& name) {
    ASSERT_TRUE(tapByName(rt(), name)) << name;
    frames(1);
  }
  level_next_controller& grid() { return *rt().findObjectOfType<level_next_controller>(); }
  // Slots are numbered from 1, as on the page, and index the lists directly. Each slot has two
  // faces, one for an open level and one for a locked one, of which one is shown.
  LevelUnlockedHandler& face(int slot, bool open) {
    return *(open ? grid().unlocked_levels : grid().locked_levels)[static_cast<std::size_t>(slot)];
  }
  bool faceShown(int slot, bool open) { return face(slot, open).gameObject().activeInHierarchy(); }
  bool marker(const Ref<GameObject>& m) { return m && m->activeInHierarchy(); }
  // An empty string means that no load was asked for, whether the loader is absent or merely idle.
  std::string loadingRequest() {
    auto* loader = rt().findObjectOfType<loading_text>();
    return loader ? loader->requested() : std::string();
  }
};

TEST_F(MainMenuTest, ReachingLevelSixteenAnnouncesChapterTwoOnce) {
  open(16, true);
  EXPECT_EQ(store().getInt("Chap2", 0), 1);
  EXPECT_TRUE(showing("ChapterScreen"));
  EXPECT_FALSE(showing("MainPanel"));
  EXPECT_FALSE(showing("LevelSelectionPanel"));
  EXPECT_FALSE(GameManager1::make_weapon_selection) << "the return flag is used once";

  open(16, true);
  EXPECT_TRUE(showing("LevelSelectionPanel"));
  EXPECT_FALSE(showing("ChapterScreen"));

  // Without the flag the menu opens on its main panel.
  open(16);
  EXPECT_TRUE(showing("MainPanel"));
  EXPECT_FALSE(showing("LevelSelectionPanel"));
}

TEST_F(MainMenuTest, TheGridOpensOnThePageOfTheNextNewLevel) {
  open(10);
  tap("PlayButton");
  // With ten levels to a page, level n sits on page (n - 1) / 10 + 1. Level 10 is therefore the
  // last slot of page 1, while level 11 moves the grid on to page 2, slot 1.
  EXPECT_EQ(grid().LevelsInPanel, 10);
  EXPECT_EQ(grid().TotalPanels, 52);
  EXPECT_EQ(grid().count, 1);
  for (int slot = 1; slot <= 9; ++slot) {
    ASSERT_TRUE(faceShown(slot, true)) << slot;
    EXPECT_FALSE(faceShown(slot, false)) << slot;
    EXPECT_EQ(face(slot, true).MyLevel, slot);
    EXPECT_TRUE(marker(face(slot, true).MyCleared)) << slot;
    EXPECT_FALSE(marker(face(slot, true).MyOpen)) << slot;
  }
  EXPECT_TRUE(faceShown(10, true));
  EXPECT_EQ(face(10, true).MyLevel, 10);
  EXPECT_TRUE(marker(face(10, true).MyOpen));
  EXPECT_FALSE(marker(face(10, true).MyCleared));

  open(11);
  tap("PlayButton");
  EXPECT_EQ(grid().count, 2);
  EXPECT_TRUE(faceShown(1, true));
  EXPECT_EQ(face(1, true).MyLevel, 11);
  EXPECT_TRUE(marker(face(1, true).MyOpen));
  for (int slot = 2; slot <= 10; ++slot) {
    EXPECT_FALSE(faceShown(slot, true)) << slot;
    ASSERT_TRUE(faceShown(slot, false)) << slot;
    EXPECT_EQ(face(slot, false).MyLevel, 10 + slot);
  }
}

TEST_F(MainMenuTest, PagesWrapBothWays) {
  open(3);
  tap("PlayButton");
  ASSERT_EQ(grid().count, 1);
  tap("PrevPage");
  EXPECT_EQ(grid().count, 52) << "before the first page comes the last";
  // The first slot of page 52 holds level 51 * 10 + 1 = 511.
  EXPECT_EQ(face(1, false).MyLevel, 511);
  EXPECT_TRUE(faceShown(1, false));
  tap("NextPage");
  EXPECT_EQ(grid().count, 1);
  EXPECT_TRUE(faceShown(3, true));
  EXPECT_EQ(face(3, true).MyLevel, 3);
}

TEST_F(MainMenuTest, ModeButtonsStartTheLevelTheModeCallsFor) {
  // Set to something other than the next new level, 12, so that the two modes can be told apart:
  // team deathmatch leaves the 7 alone and the campaign overwrites it.
  GameManager::level_no = 7;
  open(12);
  tap("PlayButton");
  tap("TeamDeathmatchButton");
  EXPECT_EQ(GameManager::ModeNum, 1);
  EXPECT_EQ(GameManager::level_no, 7) << "team deathmatch keeps the level number";
  EXPECT_EQ(loadingRequest(), "1");
  EXPECT_FALSE(showing("LevelSelectionPanel"));
  EXPECT_TRUE(showing("LoadingPanel"));

  open(12);
  tap("PlayButton");
  tap("PlayNextButton");
  EXPECT_EQ(GameManager::ModeNum, 0);
  EXPECT_EQ(GameManager::level_no, 12) << "the campaign plays the next new level";
  EXPECT_EQ(loadingRequest(), "1");
}

TEST_F(MainMenuTest, ALevelSlotStartsItsLevelAndALockedOneStartsNothing) {
  open(14);
  tap("PlayButton");
  ASSERT_EQ(grid().count, 2);
  // Page 2 is showing, so slot 5 is level 15, one past the 14 unlocked, and slot 2 is level 12.
  tap("Slot5Locked");
  EXPECT_EQ(loadingRequest(), "") << "a locked level doesn't start";
  EXPECT_TRUE(showing("LevelSelectionPanel"));
  tap("Slot2Open");
  EXPECT_EQ(GameManager::level_no, 12);
  EXPECT_EQ(loadingRequest(), "1");
}

TEST_F(MainMenuTest, OnlyTheFirstChapterCardIsOpenBelowAMissionOfLevels) {
  open(200);
  tap("CampaignButton");
  ASSERT_TRUE(showing("ChapterScreen"));
  EXPECT_FALSE(showing("Chapter1Lock"));
  for (const char* card : {"Chapter2Lock", "Chapter3Lock", "Chapter4Lock"}) EXPECT_TRUE(showing(card)) << card;
  EXPECT_EQ(store().getInt("ChapterUnlock1", 0), 1);
  // Asks whether the key exists at all, since reading it with a default of 0 couldn't tell a
  // locked chapter from one that was never written.
  EXPECT_FALSE(store().has("ChapterUnlock2"));

  // The overlay lies over the card, and a press that went through it would open the level grid as
  // the first card does.
  tap("Chapter3LockOverlay");
  EXPECT_TRUE(showing("ChapterScreen")) << "the lock takes the press";
  tap("Chapter1");
  EXPECT_EQ(GameManager::ChapterNum, 1);
  EXPECT_TRUE(showing("LevelSelectionPanel"));
  EXPECT_FALSE(showing("ChapterScreen"));
}

// Every button of the main panel leads somewhere, and back.
TEST_F(MainMenuTest, EveryMainPanelButtonOpensItsScreenAndBackReturns) {
  struct Case {
    const char* button;
    const char* screen;
    const char* back;
  } cases[] = {
      {"CampaignButton", "ChapterScreen", "BackButton"},
      {"PlayButton", "LevelSelectionPanel", "BackButton"},
      {"ArsenalButton", "WeaponStore", "BackButton"},
      {"StoreButton", "WeaponStore", "BackButton"},
      {"SuppliesButton", "StorePanel", "BackButton"},
      {"SettingsButton", "SettingsPanel", "BackButton"},
      {"LanguageButton", "LanguagePanel", "OkButton"},
      {"ShareButton", "SharePanel", "BackButton"},
      {"RewardButton", "RewardPanel", "BackButton"},
  };
  open(5);
  AudioSource& sounds = *rt().findWithTag("MainCamera")->getComponent<AudioSource>();
  for (const auto& c : cases) {
    // The count is taken anew for each button, before the tap, because the back buttons may sound
    // too and only the opening press is measured.
    const int before = sounds.oneShotsStarted();
    tap(c.button);
    EXPECT_EQ(sounds.oneShotsStarted(), before + 1) << c.button << " sounds";
    EXPECT_TRUE(showing(c.screen)) << c.button;
    EXPECT_FALSE(showing("MainPanel")) << c.button;
    tap(c.back);
    EXPECT_FALSE(showing(c.screen)) << c.button;
    EXPECT_TRUE(showing("MainPanel")) << c.button;
  }
  // Looked at after all nine screens have been visited: only the settings screen may have asked
  // for an interstitial.
  auto& requests = rt().findObjectOfType<AdManager>()->interstitialRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].type, INTERSTITIALTYPE::SettingsInterstitial);
  EXPECT_TRUE(requests[0].withDateChecker);
}

TEST_F(MainMenuTest, AMainButtonLightsItsUnderlineWhileHeld) {
  open(2);
  GameObject* play = rt().find("PlayButton");
  ASSERT_NE(play, nullptr);
  Image& underline = *play->transform().find("Highlight")->gameObject().getComponent<Image>();
  const Vec2 at = screenRectOf(*play).center();
  EXPECT_EQ(underline.color.a, 0.0f);
  // No frame runs between press, check and release, so the underline must change within the
  // pointer events themselves. The same pointer id is used for both so that the release belongs to
  // the press.
  rt().system<EventSystem>().pointerDown(3, at);
  EXPECT_EQ(underline.color.a, 1.0f);
  rt().system<EventSystem>().pointerUp(3, at);
  EXPECT_EQ(underline.color.a, 0.0f);
}

}  // namespace
}  // namespace rl::test
