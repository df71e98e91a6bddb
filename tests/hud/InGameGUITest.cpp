/*
 * Opens missions in a headless runtime, presses HUD buttons and checks what follows in the saved
 * store, the clock, the panels, the sounds and the ad requests. A mission normally starts through
 * play(), which also puts a sound recorder on the main camera; press() then finds a button by
 * name, proves nothing covers it, taps it and runs one frame. The store outlives a mission within
 * a test, so a value written before play() is what that mission opens with. GameManager's static
 * counters and level number are set directly where a test needs a certain state.
 */
#include "MissionFixture.h"

#include "ads/AdManager.h"
#include "audio/Messages.h"
#include "combat/WeaponBehavior.h"
#include "hud/InGameGUI.h"
#include "hud/Messages.h"
#include "meta/store_selection.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "meta/LaunchDefaults.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MissionScene.h"

#include <cctype>
#include <string>
#include <vector>

namespace rl::test {
namespace {

// What reaches the main camera's object: the interface sounds the buttons ask for.
class SoundLog : public Component {
 public:
  // Kept in the order the sounds were asked for, so a test can compare the whole list or look only
  // at the last entry.
  std::vector<std::string> heard;
  void Click() { heard.push_back("Click"); }
  void PlayPauseClick() { heard.push_back("PlayPauseClick"); }
  void play_click_sound() { heard.push_back("play_click_sound"); }
  void play_request_air_strike() { heard.push_back("play_request_air_strike"); }
  // Ties each sound message to the method that records its name. A further interface sound needs
  // both a method and an entry here before a test can see it.
  RL_MESSAGES(SoundLog, {msg::audio::Click, &SoundLog::Click}, {msg::audio::PlayPauseClick, &SoundLog::PlayPauseClick},
              {msg::audio::play_click_sound, &SoundLog::play_click_sound},
              {msg::audio::play_request_air_strike, &SoundLog::play_request_air_strike})
};

// The consumables controller's side of the conversation, recorded.
class ControllerLog : public Component {
 public:
  // Counts rather than flags, so a press that must be ignored shows up as a count that did not
  // move.
  int bombardments = 0, medKits = 0;
  void bombard_enemies() { ++bombardments; }
  void use_medic_kit() { ++medKits; }
  RL_MESSAGES(ControllerLog, {msg::hud::bombard_enemies, &ControllerLog::bombard_enemies},
              {msg::hud::use_medic_kit, &ControllerLog::use_medic_kit})
};

// The mission scene "1" from the real data, headless, with the HUD pressed the way a
// finger presses it: a tap through the event system at the button's place on screen.
class InGameGUITest : public MissionFixture {
 protected:
  // Opens the mission and taps to start; the main camera then listens for sounds.
  void play(int level, int mode = 0) {
    // The order matters: the mission has to be open before it can be tapped, and running before
    // the touch below can turn the HUD to its phone form.
    openMission(level, mode);
    tapToStart();
    // A finger on the view first, so the HUD is the phone's (the thumb controls showing).
    input().injectTouch(9, {640, 200}, TouchPhase::Began);
    // A frame runs with the finger down before it is lifted, so the touch is seen as held and not
    // begun and ended within the same update.
    frames(1);
    input().injectTouch(9, {640, 200}, TouchPhase::Ended);
    frames(1);
    GameObject* camera = rt().findWithTag("MainCamera");
    // A fatal assertion inside a helper leaves only the helper. The test that called play()
    // carries on, with sounds still as it was before the call.
    ASSERT_NE(camera, nullptr);
    // Each call adds a new recorder, so heard starts empty after every play() and sounds points to
    // the latest one.
    sounds = &camera->addComponent<SoundLog>();
  }


  // The active object `name` somewhere under the object named `root`.
  GameObject* find(const std::string& root, const std::string& name) {
    // Looks through all objects for the name and climbs from each match's parent upwards, so root
    // may be an ancestor at any depth. Inactive matches are skipped, which is why a hidden button
    // counts as absent; with several matches the first one listed is returned.
    for (GameObject* o : rt().allObjects()) {
      if (o->name() != name || !o->activeInHierarchy()) continue;
      for (Transform* t = o->transform().parent(); t; t = t->parent())
        if (t->gameObject().name() == root) return o;
    }
    return nullptr;
  }

  // A finger on the button's centre; the button must be what the finger lands on.
  void press(const std::string& root, const std::string& name) {
    GameObject* b = find(root, name);
    ASSERT_NE(b, nullptr) << root << "/" << name << " is not on screen";
    // The place is worked out at the time of the press, so the test follows the layout and holds
    // no coordinates of its own.
    Vec2 at = screenRectOf(*b).center();
    GameObject* hit = rt().system<EventSystem>().raycast(at);
    bool onIt = false;
    // The ray may land on a child of the button, such as its caption, so the search climbs from
    // the object hit until it meets the button or runs out of parents. A null hit skips the loop
    // and fails the assertion below.
    for (GameObject* o = hit; o && !onIt;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
      onIt = o == b;
    ASSERT_TRUE(onIt) << root << "/" << name << " is covered by "
                      << (hit ? hit->name() : std::string("nothing"));
    rt().system<EventSystem>().tap(at);
    // One frame passes before the caller checks anything, so tests can look at the result straight
    // after press().
    frames(1);
  }

  // Hands out the manager's own list by reference, not a copy. To see what a press added, take the
  // size beforehand, as the pause test does.
  const std::vector<AdManager::InterstitialRequest>& adRequests() {
    return rt().findWithTag(AdManager::kTag)->getComponent<AdManager>()->interstitialRequests();
  }

  // True as soon as one spawned enemy may attack. Entries that no longer refer to an object are
  // skipped, and with no enemies at all the answer is false.
  bool allowedToAttack() {
    for (const auto& e : waves().EnemySpawned)
      if (e && e->getComponent<NpcAgent>()->allowAttack) return true;
    return false;
  }

  SoundLog* sounds = nullptr;
};

TEST_F(InGameGUITest, FirstRunLeavesAutoShootOffAndEachPressFlipsAndSavesIt) {
  // The test is about a first run, so it stops here if the key has already been written.
  ASSERT_FALSE(store().has("AutoShoot"));
  play(2);
  // The fallback of -1 tells a saved 0 apart from a key that was never written.
  EXPECT_EQ(store().getInt("AutoShoot", -1), 0) << "a first run saves the toggle off";
  EXPECT_FALSE(gui().Active);
  EXPECT_FALSE(gui().IsAutoShootAllowed());
  // Both colours come from the HUD itself. They have to differ, or the colour checks below would
  // pass whichever state was shown.
  const Vec4 offColor = gui().OffAutoShootSprite.color, onColor = gui().OnAutoShootSprite.color;
  ASSERT_NE(offColor, onColor);
  EXPECT_EQ(gui().AutoShootImage->color, offColor);

  press("GamePLayUiCanvas", "AutoShootButton");
  EXPECT_EQ(store().getInt("AutoShoot"), 1);
  EXPECT_TRUE(gui().Active);
  EXPECT_TRUE(gui().IsAutoShootAllowed());
  EXPECT_EQ(gui().AutoShootImage->color, onColor);
  EXPECT_TRUE(gui().FireButton->activeInHierarchy()) << "the fire button stays";

  press("GamePLayUiCanvas", "AutoShootButton");
  EXPECT_EQ(store().getInt("AutoShoot"), 0);
  EXPECT_FALSE(gui().IsAutoShootAllowed());
  EXPECT_EQ(gui().AutoShootImage->color, offColor);
  // Comparing the whole list shows that the two presses made one click each and no other recorded
  // sound.
  EXPECT_EQ(sounds->heard, (std::vector<std::string>{"Click", "Click"}));

  // The saved choice is what the next mission opens with.
  play(3);
  EXPECT_FALSE(gui().Active);
  // Written straight to the store without a press, so the toggle can only come on because the next
  // mission reads the key as it opens.
  store().setInt("AutoShoot", 1);
  play(3);
  EXPECT_TRUE(gui().Active);
  EXPECT_TRUE(gui().IsAutoShootAllowed());
  EXPECT_EQ(gui().AutoShootImage->color, onColor);
}

TEST_F(InGameGUITest, PauseFreezesTheGameAndResumeGivesAutoShootBackAsTheToggleHasIt) {
  // Both settings are tried because resuming has to bring back the saved choice; a resume that
  // simply switched shooting on would pass the first round and fail the second.
  for (bool toggleOn : {true, false}) {
    SCOPED_TRACE(toggleOn ? "toggle on" : "toggle off");
    store().setInt("AutoShoot", toggleOn ? 1 : 0);
    play(3);
    // Some enemy must be allowed to attack before the pause, otherwise finding none allowed
    // afterwards would prove nothing.
    ASSERT_TRUE(allowedToAttack());
    // Opening the mission may have asked for ads already, so the pause is judged by the
    // difference: exactly one request more.
    std::size_t adsBefore = adRequests().size();

    press("GamePLayUiCanvas", "PauseButton");
    EXPECT_EQ(gui().Mode, InGameGUI::kPaused);
    EXPECT_FLOAT_EQ(rt().time().timeScale(), 0.0f);
    EXPECT_FALSE(gui().IsAutoShootAllowed()) << "no shots while paused";
    EXPECT_FALSE(allowedToAttack()) << "the soldiers stand down";
    EXPECT_TRUE(gui().pause_panel->activeSelf());
    EXPECT_FALSE(gui().GamePlayCanvas->transform().child(0)->gameObject().activeSelf());
    EXPECT_FALSE(gui().GamePLayUiCanvas->activeSelf());
    ASSERT_EQ(adRequests().size(), adsBefore + 1);
    EXPECT_EQ(adRequests().back().type, INTERSTITIALTYPE::PauseInterstitial);
    EXPECT_FALSE(adRequests().back().withDateChecker);
    EXPECT_EQ(sounds->heard.back(), "PlayPauseClick");

    // Game time stands still; the delayed calls and sequences wait with it.
    const double gameTime = rt().time().time();
    const double realTime = rt().time().unscaledTime();
    // The banner is started while the clock stands still. Its hide is due after 3 s and the test
    // then waits 4 s, so a hide that ran on real time would already have happened.
    gui().PlayHeadShot();
    seconds(4.0);
    EXPECT_DOUBLE_EQ(rt().time().time(), gameTime);
    // Slightly less than the 4 s waited, which leaves room for rounding over the many frames.
    EXPECT_GT(rt().time().unscaledTime(), realTime + 3.9);
    EXPECT_TRUE(gui().HeadShotBanner->activeSelf()) << "its 3 s hide waits for the clock";

    press("PausePanel", "ResumeButton");
    EXPECT_EQ(gui().Mode, InGameGUI::kPlaying);
    EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
    // Shooting follows the toggle again, while the soldiers may attack in both rounds.
    EXPECT_EQ(gui().IsAutoShootAllowed(), toggleOn);
    EXPECT_TRUE(allowedToAttack());
    EXPECT_FALSE(gui().pause_panel->activeSelf());
    EXPECT_TRUE(gui().GamePLayUiCanvas->activeInHierarchy());
    EXPECT_TRUE(gui().GamePlayCanvas->transform().child(0)->gameObject().activeInHierarchy());
    EXPECT_EQ(sounds->heard.back(), "Click");
    // The banner's 3 s only start to run down now, so 3.1 s of play is just enough to see it go.
    seconds(3.1);
    EXPECT_FALSE(gui().HeadShotBanner->activeSelf());
    EXPECT_GT(rt().time().time(), gameTime + 3.0);
  }
}

// Traced from the first call: the second comes at 2.0 s, the banner is still up at 2.9 s and gone
// at 3.1 s. If the second call put the hide off, it would come at 5.0 s and the last check would
// fail.
TEST_F(InGameGUITest, TheHeadShotBannerGoesThreeSecondsAfterTheFirstHeadShot) {
  play(2);
  gui().PlayHeadShot();
  EXPECT_TRUE(gui().HeadShotBanner->activeInHierarchy());
  seconds(2.0);
  gui().PlayHeadShot();  // restarts the banner; the first hide still comes at 3 s
  seconds(0.9);
  EXPECT_TRUE(gui().HeadShotBanner->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(gui().HeadShotBanner->activeSelf());
}

TEST_F(InGameGUITest, CountersFollowTheGameEndManagerInTheirPairing) {
  play(2);
  // The counter is static, so it can be set without killing anyone; one frame is then enough for
  // both labels to follow it.
  GameManager::soldier_killed = 7;
  frames(1);
  EXPECT_EQ(gui().enemies_killed_count->text, "7");
  EXPECT_EQ(gui().game_end_enimies_killed_count->text, "7");

  play(5, 1);
  GameManager::soldier_killed = 12;
  GameManager::player_killed = 5;
  // Called directly, with two different numbers so that a swap would be noticed. PlayerDeathsCount
  // shows soldier_killed and EnemyDeathCount shows player_killed, so the labels cannot be matched
  // to the counters by name.
  gui().UpdateDeathCounts();
  EXPECT_EQ(gui().PlayerDeathsCount->text, "12") << "our kills";
  EXPECT_EQ(gui().EnemyDeathCount->text, "5") << "our side's deaths";
}

TEST_F(InGameGUITest, ConsumablesShowTheSavedCountsAndAnEmptyOneOpensTheStoreOnItsPage) {
  play(2);
  // The first-run defaults: two air strikes, three med kits.
  EXPECT_EQ(gui().air_strike_count->text, "2");
  EXPECT_EQ(gui().medi_kit_count->text, "3");

  // None left in the save: the consumables controller pushes the zeros to the HUD.
  store().setInt("air_strike_count", 0);
  store().setInt("medic_pack_count", 0);
  // Changing the store does not by itself change the labels here; this call is what brings the
  // zeros to the screen.
  gui().refresh_values();
  EXPECT_EQ(gui().air_strike_count->text, "0");
  EXPECT_EQ(gui().medi_kit_count->text, "0");
  // Pairs a consumable's button with the store page that must open when its count is zero.
  struct Case {
    const char* button;
    int page;
  };
  for (const Case& c : {Case{"AirStrikeButton", store_selection::kAirStrikeTab},
                        Case{"MedKitButton", store_selection::kMedKitTab}}) {
    SCOPED_TRACE(c.button);
    press("GamePLayUiCanvas", c.button);
    // This local hides the fixture's store() for the rest of the loop body, so saved values cannot
    // be read through it here.
    store_selection* store = gui().store_panel->getComponent<store_selection>();
    ASSERT_TRUE(gui().store_panel->activeSelf());
    // Every page is checked, not just the expected one, so two pages open at once would fail.
    for (int tab = 0; tab < static_cast<int>(store->active_panel.size()); ++tab)
      EXPECT_EQ(store->active_panel[tab]->activeSelf(), tab == c.page) << "tab " << tab;
    // The panel the store came from is remembered, and the Back press below has to bring that same
    // panel up again.
    EXPECT_EQ(store->prev_panel, gui().ingame_penel);
    EXPECT_FLOAT_EQ(rt().time().timeScale(), 0.0f) << "nobody shoots while the player shops";
    // A press with nothing in stock must not mark a strike as under way, since that mark makes
    // later presses do nothing, as the next test shows.
    EXPECT_FALSE(gui().AirStrikePressed);
    // The store has to close before the next case, whose button lies on the HUD and must be
    // reachable by the tap.
    press("StorePanel", "BackButton");
    EXPECT_FALSE(gui().store_panel->activeSelf());
    EXPECT_TRUE(gui().ingame_penel->activeInHierarchy());
    EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
  }
}

TEST_F(InGameGUITest, OneAirStrikeAtATimeAndTheMedKitGoesToTheController) {
  // The recorder is made before the mission and kept through the scene load, so log stays valid
  // for the whole test and is there when the HUD sends its messages.
  GameObject& controller = rt().createObject("StoreItemController");
  controller.setTag("store_item_controller");
  rt().dontDestroyOnLoad(controller);
  ControllerLog& log = controller.addComponent<ControllerLog>();
  play(2);
  // Both consumables need something in stock; at zero the presses would open the store, as the
  // test above shows, and never reach the controller.
  gui().set_items_gui_values(2, 1, 0);

  press("GamePLayUiCanvas", "AirStrikeButton");
  EXPECT_TRUE(gui().AirStrikePressed);
  EXPECT_EQ(log.bombardments, 1);
  EXPECT_EQ(sounds->heard.back(), "play_request_air_strike");
  press("GamePLayUiCanvas", "AirStrikeButton");
  EXPECT_EQ(log.bombardments, 1) << "a second press before the strike is re-allowed";
  // The ignored press must not be taken for an empty stock either, so the store stays shut.
  EXPECT_FALSE(gui().store_panel->activeSelf());
  gui().AirStrikePressed = false;  // as the wave system re-allows it
  press("GamePLayUiCanvas", "AirStrikeButton");
  EXPECT_EQ(log.bombardments, 2);

  // The size is noted before the press because silence can only be shown by a list that has not
  // grown.
  std::size_t heard = sounds->heard.size();
  press("GamePLayUiCanvas", "MedKitButton");
  EXPECT_EQ(log.medKits, 1);
  EXPECT_EQ(sounds->heard.size(), heard) << "the med kit makes no click";
}

TEST_F(InGameGUITest, TheRateDecisionByLevelAndWhetherTheStorePageWasOpened) {
  play(2);
  // One row per situation: the level, whether the rating button was pressed before, and the panel
  // and flag expected from the check.
  struct Case {
    int level;
    int ratePressed;
    bool panel;
    bool flagged;  // should_show_rate_us
  };
  // With nothing pressed yet, levels 1, 3 and 6 show the panel and level 4 does not. Only level 1
  // also raises the flag. Once rate_us_pressed is 1, levels 1 and 3 show nothing.
  const Case cases[] = {
      {1, 0, true, true},  {3, 0, true, false},  {4, 0, false, false},
      {6, 0, true, false}, {3, 1, false, false}, {1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " pressed " + std::to_string(c.ratePressed));
    // The level number is swapped in place without opening another mission, so all the rows run in
    // the one opened above.
    GameManager::level_no = c.level;
    store().setInt("rate_us_pressed", c.ratePressed);
    // The panel starts in the opposite state to the expected one, so the check has to set it
    // either way. For level 4 it starts shown and must end hidden.
    gui().rate_us_panel_->setActive(!c.panel);
    gui().should_show_rate_us = false;
    // The iterator is static and carries on from row to row, so it is compared with its value just
    // before the call: unchanged when the flag is raised, one higher otherwise.
    int before = InGameGUI::rate_us_iterator;
    gui().check_is_heyzap_avail();
    EXPECT_EQ(gui().rate_us_panel_->activeSelf(), c.panel);
    EXPECT_EQ(gui().should_show_rate_us, c.flagged);
    EXPECT_EQ(InGameGUI::rate_us_iterator, before + (c.flagged ? 0 : 1));
  }
}

TEST_F(InGameGUITest, TheLikeQuestionComesFirstAndItsAnswerIsSaved) {
  play(4);
  store().setInt("rate_us_pressed", 0);
  // Level 3 without an earlier rating is a case in which the rating panel may be shown, so only
  // the answer to the question decides what follows.
  GameManager::level_no = 3;
  // The order matters: the No answer comes last and leaves 0 in the store, which the declined
  // check after the loop relies on.
  for (auto [button, saved, rateShown] :
       {std::tuple{"YesButton", 1, true}, std::tuple{"NoButton", 0, false}}) {
    SCOPED_TRACE(button);
    // -1 stands for no answer yet and makes the question appear. The rest of the test shows the
    // other two values: 0 asks nothing, 1 goes straight to the rating panel.
    store().setInt("yes_no_rate_us", -1);
    // The Yes round leaves the rating panel open, so it is put away before the next round.
    gui().rate_us_panel_->setActive(false);
    gui().oprn_rate_check();
    ASSERT_TRUE(gui().want_to_rate->activeSelf());
    EXPECT_FALSE(gui().rate_us_panel_->activeSelf());
    press("WantToRate", button);
    EXPECT_FALSE(gui().want_to_rate->activeSelf());
    EXPECT_EQ(store().getInt("yes_no_rate_us"), saved);
    EXPECT_EQ(gui().rate_us_panel_->activeSelf(), rateShown);
  }
  // Declined: later checks ask nothing.
  gui().oprn_rate_check();
  EXPECT_FALSE(gui().want_to_rate->activeSelf());
  EXPECT_FALSE(gui().rate_us_panel_->activeSelf());

  store().setInt("yes_no_rate_us", 1);
  gui().oprn_rate_check();
  // press() needs an active button, so this also proves that a saved Yes opens the rating panel
  // without the question.
  press("RateUsPanel", "RateButton");
  EXPECT_EQ(store().getInt("rate_us_pressed"), 1);
  EXPECT_FALSE(gui().rate_us_panel_->activeSelf());
}

TEST_F(InGameGUITest, SharingPaysAHundredCoinsOnceSharedAndTheCloseButtonsPayNothing) {
  play(2);
  // Coins are judged against what the save already holds, so the starting amount does not matter.
  const int coins = store().getInt("total_coins");
  // The HUD keeps its own total beside the saved one. Setting it to 40 makes the two independent:
  // after sharing, the HUD must read 140 and the save must be 100 up on its earlier value.
  gui().total_coins = 40;
  gui().share_us_panel->setActive(true);
  press("ShareUsPanel", "CloseButton");
  EXPECT_FALSE(gui().share_us_panel->activeSelf());
  EXPECT_EQ(store().getInt("total_coins"), coins);

  gui().share_us_panel->setActive(true);
  press("ShareUsPanel", "ShareButton");
  EXPECT_EQ(store().getInt("total_coins"), coins + 100);
  EXPECT_EQ(store().getInt("share_us_propmt"), 1);
  EXPECT_EQ(gui().total_coins, 140);
  EXPECT_EQ(gui().game_end_total_coins->text, "140");
  EXPECT_FALSE(gui().share_us_panel->activeSelf());
  EXPECT_TRUE(gui().share_added_coins->activeSelf());
  press("ShareAddedCoins", "OkButton");
  EXPECT_FALSE(gui().share_added_coins->activeSelf());
  // The confirmation is closed before the coins are read again, to show that OK does not pay a
  // second time.
  EXPECT_EQ(store().getInt("total_coins"), coins + 100);
}

TEST_F(InGameGUITest, EscapePausesAndResumesOnlyWhenThePauseButtonCouldBePressed) {
  // Opened without play(), because the first Escape has to come before the tap that starts the
  // mission.
  openMission(3);
  // The key is released in a frame of its own, so each call counts as a new press and not as one
  // key held down.
  auto escape = [&] {
    rt().system<InputSystem>().injectKey(Key::Escape, true);
    frames(1);
    rt().system<InputSystem>().injectKey(Key::Escape, false);
    frames(1);
  };
  escape();
  EXPECT_EQ(gui().Mode, InGameGUI::kPlaying) << "no pausing before the tap to start";
  tapToStart();
  escape();
  EXPECT_EQ(gui().Mode, InGameGUI::kPaused);
  EXPECT_TRUE(gui().pause_panel->activeSelf());
  escape();
  EXPECT_EQ(gui().Mode, InGameGUI::kPlaying);
  EXPECT_FALSE(gui().pause_panel->activeSelf());
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
}

TEST_F(InGameGUITest, StartPlayReloadsTheMissionThroughTheLoadingScreen) {
  play(3);
  // The reference turns false once the object it refers to is gone, which is how the test tells a
  // rebuilt HUD from the old one still in place.
  Ref<InGameGUI> before(&gui());
  // The clock is stopped first, so finding it at 1 afterwards shows that the message set it
  // running.
  rt().time().setTimeScale(0.0f);
  gui().gameObject().sendMessage(msg::hud::start_play, SendOptions::RequireReceiver);
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
  // Checked before any frame has run: the clock and the loading screen are both set while the
  // message is handled.
  EXPECT_TRUE(gui().loading_obj->activeSelf());
  frames(20);
  EXPECT_FALSE(before) << "the mission was built again";
  EXPECT_EQ(rt().activeSceneName(), kMissionScene);
}

TEST_F(InGameGUITest, RestartFromThePauseMenuReloadsTheMissionWithTheClockRunning) {
  play(3);
  Ref<InGameGUI> before(&gui());
  press("GamePLayUiCanvas", "PauseButton");
  ASSERT_FLOAT_EQ(rt().time().timeScale(), 0.0f);
  // Set to 1 beforehand, so the 0 found at the end must have been written by the restart.
  store().setInt("Playing_first_time", 1);
  press("PausePanel", "RestartButton");
  frames(20);  // through the loading screen
  EXPECT_FALSE(before) << "the mission was built again";
  EXPECT_EQ(rt().activeSceneName(), kMissionScene);
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
  EXPECT_EQ(store().getInt("Playing_first_time", -1), 0);
  // The same level opens again, so a restart neither advances nor resets the level number.
  EXPECT_EQ(GameManager::level_no, 3);
  EXPECT_EQ(gui().Mode, InGameGUI::kPlaying);
}

TEST_F(InGameGUITest, HomeGoesToTheMainMenuWhenTheGameHasOneAndStaysPutWhenNot) {
  play(3);
  press("GamePLayUiCanvas", "PauseButton");
  press("PausePanel", "HomeButton");
  // No main menu scene is registered yet, so the press must leave the mission in place and still
  // set the clock running.
  frames(2);
  EXPECT_EQ(rt().activeSceneName(), kMissionScene) << "no main menu in this build";
  EXPECT_FALSE(gui().loading_obj->activeSelf()) << "no loading screen left hanging";
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);

  bool menuBuilt = false;
  // Registering the scene is all that changes between the two presses, so it alone decides whether
  // Home leaves the mission.
  rt().registerScene("main_menu", [&menuBuilt](Runtime&) { menuBuilt = true; });
  // The pause panel is still up after the first press, so its button can be pressed again without
  // another pause.
  press("PausePanel", "HomeButton");
  frames(20);  // through the loading screen
  EXPECT_TRUE(menuBuilt);
  EXPECT_EQ(rt().activeSceneName(), "main_menu");
}

TEST_F(InGameGUITest, TheSavedLoadoutShowsItsWeaponButtonsAndTheyArmThePlayer) {
  // Pairs of saved loadout and set shown. A saved 7 has no set among the three and falls back to
  // set 0. It comes last, which leaves set 0 on screen for the taps below.
  for (auto [saved, shown] : {std::pair{2, 2}, {0, 0}, {7, 0}}) {
    SCOPED_TRACE("saved loadout " + std::to_string(saved));
    store().setInt("SelectedLoadOut", saved);
    play(5, 1);
    ASSERT_EQ(gui().WeaponButtons.size(), 3u);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(gui().WeaponButtons[i]->activeSelf(), i == shown) << "set " << i;
  }
  WeaponRack& rack = *starter().Player->getComponent<WeaponRack>();
  GameObject& set = *gui().WeaponButtons[0];
  // Pairs of button and weapon in loadout 0. Going back to the first button shows that switching
  // works in both directions.
  for (auto [button, weapon] : {std::pair{0, 1}, {1, 4}, {0, 1}}) {
    // Taps the button by its position in the set, without the covering check that press() makes.
    rt().system<EventSystem>().tap(
        screenRectOf(set.transform().child(button)->gameObject()).center());
    frames(1);
    EXPECT_EQ(rack.currentWeapon, weapon) << "loadout 0, button " << button;
    EXPECT_EQ(store().getInt("MyWeapon", -1), weapon) << "the weapon switched to is carried on";
  }
}

// Every loadout button says which weapon it gives.
TEST_F(InGameGUITest, EveryLoadoutIsCaptionedWithTheWeaponsItGives) {
  // Each round saves the loadout before play(), as the mission reads it on opening.
  for (int loadout : {0, 1, 2}) {
    SCOPED_TRACE("loadout " + std::to_string(loadout));
    store().setInt("SelectedLoadOut", loadout);
    play(5, 1);
    WeaponRack& rack = *starter().Player->getComponent<WeaponRack>();
    GameObject& set = *gui().WeaponButtons[static_cast<std::size_t>(loadout)];
    ASSERT_TRUE(set.activeInHierarchy());
    // Every child of the set is treated as a weapon button with a caption, so a purely decorative
    // child added there would fail this test.
    for (Transform* child : set.transform().children()) {
      rt().system<EventSystem>().tap(screenRectOf(child->gameObject()).center());
      frames(1);
      auto* weapon = rack.currentObject()->getComponent<WeaponBehavior>();
      ASSERT_NE(weapon, nullptr);
      // The cast picks the name held by the weapon's configuration part.
      std::string name = static_cast<const WeaponConfig&>(*weapon).name;
      // The captions are in capitals, so the name is raised to match. The step through unsigned
      // char is needed because toupper is undefined for negative values.
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(child->gameObject().getComponentInChildren<Text>(true)->text, name)
          << "the button gives weapon " << rack.currentWeapon;
    }
  }
}

}  // namespace
}  // namespace rl::test
