/*
 * Plays missions on the real scene and ends them on demand, then checks what was saved, which
 * panels opened and when, and where their buttons lead. A win is forced by writing the static kill
 * counters and calling the game manager, a loss by a deadly hit on the last life; the team battle
 * ends the GUI directly. Save keys go in before the mission opens and counters after the tap,
 * since the end pays from them at once. The store outlives a reopened mission, so tests that loop
 * over cases reset the keys that the previous pass changed. Delays are checked from both sides,
 * just before and just after the panel is due.
 */
#include "MissionFixture.h"

#include "ads/AdManager.h"
#include "common/GameManager1.h"
#include "hud/InGameGUI.h"
#include "hud/Messages.h"
#include "level/EnemyWaveSystem.h"
#include "level/game_starter.h"
#include "level/GameManager.h"
#include "meta/LaunchDefaults.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "hud/SubtitleBar.h"
#include "scenes/MissionScene.h"

#include <string>

#include <limits>

namespace rl::test {
namespace {

// The end of a mission on the real scene "1": what is paid and saved, which panels come
// and when, and where the buttons lead.
class MissionResultTest : public MissionFixture {
 protected:
  // Mode 0 is the campaign and mode 1 the team battle. Save keys that the mission should start
  // from have to be set before this call.
  void play(int level, int mode = 0) {
    openMission(level, mode);
    tapToStart();
  }

  // The wave system's win, with the mission's statistics as given.
  void winWith(int kills, int headShots, int helicopters = 0) {
    // These are statics, so writing them after the tap replaces whatever the running mission has
    // counted. They must be in place before CallGameWon, because the coins are worked out and
    // saved inside that call.
    GameManager::soldier_killed = kills;
    GameManager::head_shot_count = headShots;
    GameManager::heli_destroyed = helicopters;
    manager().CallGameWon();
  }

  // Looked up on every call, so after a mission is reopened it gives the manager of the new scene
  // and not a pointer into the old one. It dereferences the result, so a mission has to be open.
  GameManager& manager() { return *rt().findObjectOfType<GameManager>(); }

  const std::vector<AdManager::InterstitialRequest>& adRequests() {
    return rt().findWithTag(AdManager::kTag)->getComponent<AdManager>()->interstitialRequests();
  }
  // Counts just the level-end requests made without the date checker. Tests compare a count before
  // with a count after, because the list can already hold other requests.
  int levelEndRequests() {
    int n = 0;
    for (const auto& r : adRequests())
      if (r.type == INTERSTITIALTYPE::LevelEndInterstitial && !r.withDateChecker) ++n;
    return n;
  }

  // A finger on the button's centre; the button must be what the finger lands on.
  void tapButton(GameObject& b) {
    Vec2 at = screenRectOf(b).center();
    GameObject* hit = rt().system<EventSystem>().raycast(at);
    bool onIt = false;
    // The ray may land on a child of the button, such as its label, so the walk goes up through
    // the parents until it meets the button. If nothing was hit the loop doesn't run and the
    // assertion below reports "nothing".
    for (Transform* t = hit ? &hit->transform() : nullptr; t && !onIt; t = t->parent())
      onIt = &t->gameObject() == &b;
    // A fatal assertion in a helper leaves just the helper: the tap is skipped, but the calling
    // test goes on to its next check.
    ASSERT_TRUE(onIt) << b.name() << " is covered by " << (hit ? hit->name() : "nothing");
    rt().system<EventSystem>().tap(at);
    frames(1);
  }
  // Panels reuse button names, HomeButton for one, so a match must also have an ancestor called
  // parent, at whatever depth. Inactive objects are passed over; the result is the first match, or
  // null, which callers assert on.
  GameObject* activeNamed(const std::string& parent, const std::string& name) {
    for (GameObject* o : rt().allObjects())
      if (o->name() == name && o->activeInHierarchy())
        for (Transform* t = o->transform().parent(); t; t = t->parent())
          if (t->gameObject().name() == parent) return o;
    return nullptr;
  }

  // A missing text gives -1, which no expected count equals. Text that doesn't begin with a number
  // makes stoi throw and so fails the test.
  static int text(const Ref<Text>& t) { return t ? std::stoi(t->text) : -1; }
};

TEST_F(MissionResultTest, AWinPaysTheCoinsTwiceAndUnlocksTheNextLevelOnlyFromTheNewest) {
  struct Case {
    int unlocked;     // "levels_unlocked" before
    int newestBonus;  // 5 × level + 20 when the mission is the newest level
    int unlockedAfter;
  };
  // Level 4 is won twice. With 4 levels unlocked it is the newest, earns the bonus of 40 and
  // unlocks level 5; with 6 unlocked it is a replay, with no bonus and no change.
  for (const Case& c : {Case{4, 5 * 4 + 20, 5}, Case{6, 0, 6}}) {
    SCOPED_TRACE("levels unlocked " + std::to_string(c.unlocked));
    store().setInt("levels_unlocked", c.unlocked);
    store().setInt("total_coins", 10);
    play(4);
    winWith(10, 2);

    // Paid at once: 2 × (5 × 0 humvees + r × 10 kills + 10 × 0 helicopters + 5 × 2 head
    // shots + the newest level's bonus), with one draw r from 20 to 24.
    const int paid = store().getInt("total_coins") - 10;
    EXPECT_EQ(paid, gui().total_coins);
    // Fatal, because the halving below would silently drop the remainder of an odd sum.
    ASSERT_EQ(paid % 2, 0);
    // Works the payment backwards to the part from plain kills. With a draw of 22 on the newest
    // level, paid is 2 × (220 + 10 + 40) = 540, and 540 / 2 - 10 - 40 gives 220, ten times the
    // draw.
    const int r10 = paid / 2 - 5 * 2 - c.newestBonus;
    EXPECT_EQ(r10 % 10, 0) << "paid " << paid;
    EXPECT_GE(r10 / 10, 20);
    EXPECT_LE(r10 / 10, 24);
    EXPECT_EQ(store().getInt("levels_unlocked"), c.unlockedAfter);
    // An absent "RunningLevel" counts as 1, so the first win writes 2.
    EXPECT_EQ(store().getInt("RunningLevel"), 2);
    EXPECT_TRUE(store().has("TutFirstLevel"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().getInt("Playing_first_time", -1), 0);
    EXPECT_FALSE(gui().IsAutoShootAllowed());
    EXPECT_FALSE(gui().GamePLayUiCanvas->activeSelf());
    EXPECT_FALSE(gui().Player->activeSelf()) << "the player leaves the field";

    // The success panel half a second later, with the numbers it was given.
    const int adsBefore = levelEndRequests();
    // 0.45 s and then 0.55 s after the win bracket the half second.
    seconds(0.45);
    EXPECT_FALSE(gui().level_success_panel->activeSelf());
    seconds(0.1);
    ASSERT_TRUE(gui().level_success_panel->activeSelf());
    EXPECT_TRUE(gui().CompaignSuccessPanel->activeInHierarchy());
    EXPECT_FALSE(gui().TdmSuccessPanel->activeSelf());
    // The count was taken after the win, so the one new request belongs to the panel's opening and
    // not to the win itself.
    EXPECT_EQ(levelEndRequests(), adsBefore + 1);
    // The panel shows the reward alone, without the 10 coins held before.
    EXPECT_EQ(text(gui().game_end_total_coins), paid);
    EXPECT_EQ(text(gui().game_end_enimies_killed_count), 10);
    EXPECT_EQ(text(gui().game_end_head_shot_count), 2);
    EXPECT_TRUE(gui().want_to_rate->activeSelf()) << "from level 3 on the rating question follows";
    // The mode changes later than the panel opens: not yet at 0.55 s, done by 1.05 s.
    EXPECT_NE(gui().Mode, InGameGUI::kEnded);
    seconds(0.5);
    EXPECT_EQ(gui().Mode, InGameGUI::kEnded);
    // Without this the second pass would start from 2 and end at 3, not at the 2 expected above.
    store().deleteKey("RunningLevel");
  }
}

TEST_F(MissionResultTest, ASecondEndChangesNothingButTheFirstTimeFlag) {
  store().setInt("levels_unlocked", 4);
  play(4);
  winWith(10, 2);
  seconds(1.0);
  const int coins = store().getInt("total_coins");
  const int running = store().getInt("RunningLevel");
  const int shown = text(gui().game_end_total_coins);
  // Set back to 1 so that the 0 checked at the end can only come from the second end.
  store().setInt("Playing_first_time", 1);

  // Higher numbers than the first win, so a second payment would show in the balance and on the
  // panel. A loss follows, to see that it can't overturn the win either.
  winWith(30, 9);
  gui().game_is_ended(false);
  // Longer than the fail panel's delay of a little over two seconds, so a panel wrongly scheduled
  // by the late loss would be open by now.
  seconds(3.0);
  EXPECT_EQ(store().getInt("total_coins"), coins);
  EXPECT_EQ(store().getInt("levels_unlocked"), 5);
  EXPECT_EQ(store().getInt("RunningLevel"), running);
  EXPECT_EQ(text(gui().game_end_total_coins), shown);
  EXPECT_TRUE(gui().won());
  EXPECT_FALSE(gui().level_fail_panel->activeSelf());
  EXPECT_EQ(store().getInt("Playing_first_time", -1), 0);
}

TEST_F(MissionResultTest, ALostMissionPaysNothingAndShowsTheFailPanelAfterTheDeathScreen) {
  store().setInt("levels_unlocked", 3);
  play(3);
  const int coins = store().getInt("total_coins");
  GameManager::soldier_killed = 4;
  // On the last life the hit ends the mission at once; with lives to spare it would start the
  // death replay and a respawn.
  body().lives = 1;
  body().ApplyDamage(100000.0f, body().transform().position() + Vec3(0, 0, 20));
  ASSERT_TRUE(gui().ended());
  EXPECT_FALSE(gui().won());
  EXPECT_EQ(store().getInt("total_coins"), coins);
  EXPECT_EQ(store().getInt("levels_unlocked"), 3);
  // The running level moves on with a win, so a loss leaves the key absent.
  EXPECT_FALSE(store().has("RunningLevel"));
  EXPECT_TRUE(gui().death_effect->activeSelf());
  EXPECT_FALSE(gui().Cross_hair->activeSelf());
  for (GameObject* s : rt().findObjectsWithTag("Flesh")) {
    // The tag may sit on a part below the soldier's root, so the agent and the shooter are looked
    // up through the parents.
    NpcAgent* agent = s->getComponentInParent<NpcAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(agent->allowAttack);
    EXPECT_FALSE(s->getComponentInParent<NpcShooter>()->enabled());
  }
  const int adsBefore = levelEndRequests();
  // Closed at 2.1 s and open at 2.25 s: the death screen has the view until then, and the ad
  // request comes with the panel.
  seconds(2.1);
  EXPECT_FALSE(gui().level_fail_panel->activeSelf());
  seconds(0.15);
  EXPECT_TRUE(gui().level_fail_panel->activeSelf());
  EXPECT_FALSE(gui().death_effect->activeSelf());
  EXPECT_EQ(levelEndRequests(), adsBefore + 1);
  EXPECT_TRUE(rt().findObjectsWithTag("Flesh").empty()) << "the soldiers are cleared away";
  EXPECT_FALSE(gui().level_success_panel->activeSelf());

  // The store from the fail panel, and back to it.
  GameObject* storeButton = activeNamed("LevelFailPanel", "StoreButton");
  ASSERT_NE(storeButton, nullptr);
  tapButton(*storeButton);
  EXPECT_TRUE(gui().store_panel->activeSelf());
  EXPECT_FALSE(gui().level_fail_panel->activeSelf());
  GameObject* back = activeNamed("StorePanel", "BackButton");
  ASSERT_NE(back, nullptr);
  tapButton(*back);
  EXPECT_TRUE(gui().level_fail_panel->activeSelf());
  EXPECT_EQ(store().getInt("total_coins"), coins);
}

TEST_F(MissionResultTest, ABalanceNearTheTopStaysAtTheTopAfterAWin) {
  // A save edited by hand (or years of play): the win and the video's second reward
  // must not wrap the coins negative.
  store().setInt("levels_unlocked", 4);
  // Just 47 below the largest int, while this win pays at least 2 × (200 + 10 + 40) = 500, so the
  // sum has to be held at the limit.
  store().setInt("total_coins", std::numeric_limits<int>::max() - 47);
  play(4);
  winWith(10, 2);
  EXPECT_EQ(store().getInt("total_coins"), std::numeric_limits<int>::max());
  EXPECT_GT(gui().total_coins, 0);
  // The second reward meets a balance already full, so the addition must hold at the limit again.
  gui().reward_video_add_coins();
  EXPECT_EQ(store().getInt("total_coins"), std::numeric_limits<int>::max());
  EXPECT_GT(gui().total_coins, 0);
}

TEST_F(MissionResultTest, ARewardedVideoPaysTheRewardOnceMore) {
  store().setInt("levels_unlocked", 4);
  store().setInt("total_coins", 10);
  play(4);
  winWith(10, 2);
  seconds(1.0);
  const int paid = gui().total_coins;
  ASSERT_EQ(store().getInt("total_coins"), 10 + paid);
  // Sent by message name rather than called, so the test also covers the name under which the GUI
  // answers.
  gui().gameObject().sendMessage(msg::hud::reward_video_add_coins, SendOptions::RequireReceiver);
  // With a draw of 22, paid is 540: the balance goes from 550 to 1090 and both texts read 1080,
  // the two rewards without the starting 10.
  EXPECT_EQ(store().getInt("total_coins"), 10 + 2 * paid);
  EXPECT_EQ(text(gui().game_end_total_coins), 2 * paid);
  EXPECT_EQ(text(gui().double_coins_text), 2 * paid);
  ASSERT_TRUE(gui().doubled_panel->activeSelf());
  GameObject* ok = activeNamed("DoubledPanel", "OkButton");
  ASSERT_NE(ok, nullptr);
  tapButton(*ok);
  EXPECT_FALSE(gui().doubled_panel->activeSelf());
}

TEST_F(MissionResultTest, EverySixthWonLevelAddsATenthToTheArmour) {
  struct Case {
    int running;   // "RunningLevel" before, 0: absent
    float armour;  // "PlayerArmour" before, 0: absent
    int runningAfter;
    float armourAfter;  // 0: still absent
  };
  // The level after the raise decides. Going from 5 to 6 adds a tenth, and absent armour counts as
  // 300, giving 330; 11 to 12 makes 330 into 363; 6 to 7 changes nothing, and neither does the
  // first win, which goes to 2.
  for (const Case& c : {Case{0, 0, 2, 0}, Case{5, 0, 6, 330.0f}, Case{11, 330.0f, 12, 363.0f},
                        Case{6, 330.0f, 7, 330.0f}}) {
    SCOPED_TRACE("running level " + std::to_string(c.running));
    // The win of the previous pass wrote these keys, and a case with 0 needs them truly absent.
    store().deleteKey("RunningLevel");
    store().deleteKey("PlayerArmour");
    if (c.running) store().setInt("RunningLevel", c.running);
    if (c.armour > 0) store().setFloat("PlayerArmour", c.armour);
    play(2);
    winWith(3, 0);
    EXPECT_EQ(store().getInt("RunningLevel"), c.runningAfter);
    if (c.armourAfter > 0)
      EXPECT_NEAR(store().getFloat("PlayerArmour"), c.armourAfter, 0.01f);
    else
      EXPECT_FALSE(store().has("PlayerArmour"));
  }
}

TEST_F(MissionResultTest, NextRaisesTheLevelAndGoesToTheMainMenuOnlyIfTheGameHasOne) {
  store().setInt("levels_unlocked", 4);
  store().setInt("yes_no_rate_us", 0);  // no rating question over the panel
  play(4);
  winWith(10, 2);
  seconds(1.0);
  GameObject* next = activeNamed("CompaignSuccessPanel", "NextButton");
  ASSERT_NE(next, nullptr);
  // The player's eye went with the win; the view under the results hears the buttons.
  GameObject* camera = rt().findWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->name(), "StartViewCamera");
  const int sounded = camera->getComponent<AudioSource>()->oneShotsStarted();
  tapButton(*next);
  frames(2);
  EXPECT_EQ(camera->getComponent<AudioSource>()->oneShotsStarted(), sounded + 1) << "the click";
  // The press raises the level even though there is no menu to go to.
  EXPECT_EQ(GameManager::level_no, 5);
  EXPECT_EQ(gui().level_no, 5);
  EXPECT_TRUE(GameManager1::make_weapon_selection) << "the menu opens on the level side";
  EXPECT_EQ(rt().activeSceneName(), kMissionScene) << "no main menu in this build: stay";
  EXPECT_FALSE(gui().loading_obj->activeSelf());
  EXPECT_TRUE(gui().level_success_panel->activeSelf());
  EXPECT_EQ(store().getInt("levels_unlocked"), 5) << "unlocking was the win's, not the button's";

  // Once a scene of this name is registered, the same button leaves the mission. The second press
  // raises the level again, from 5 to 6.
  rt().registerScene("main_menu", [](Runtime& r) { r.createObject("MainMenu"); });
  tapButton(*next);
  frames(20);  // through the loading screen
  EXPECT_EQ(rt().activeSceneName(), "main_menu");
  EXPECT_EQ(GameManager::level_no, 6);
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
}

TEST_F(MissionResultTest, AWinThatComesWhilePausedStillReachesTheSuccessPanel) {
  store().setInt("levels_unlocked", 2);
  play(2);
  // Pausing stops game time, so the success panel can follow only if the end of the mission also
  // gets out of the pause.
  gui().paused_btn_pressed();
  ASSERT_FLOAT_EQ(rt().time().timeScale(), 0.0f);
  // The wave system's 2.8 s wait runs on real time, so the win can land during a pause.
  winWith(5, 0);
  EXPECT_FALSE(gui().pause_panel->activeSelf());
  seconds(1.0);
  EXPECT_TRUE(gui().level_success_panel->activeSelf());
  EXPECT_EQ(gui().Mode, InGameGUI::kEnded);
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
}

TEST_F(MissionResultTest, TheTeamScoreboardSplitsTheKillsOverBothTeams) {
  struct Case {
    int playerKills;
    int sideDeaths;
    bool victory;
    std::vector<int> fixedOurs;  // entries 1-3 when they are not random
    std::vector<int> theirs;     // entries 4-7
  };
  // The player's side shares 20 kills: 14 leave 6 for three companions at random, 16 leave 4,
  // split 2, 1, 1. The enemy entries share the side's deaths, each taking half of what is left,
  // rounded down, and the last the rest: 7 gives 3, 2, 1, 1 and 20 gives 10, 5, 2, 3.
  const Case cases[] = {
      {14, 7, true, {}, {3, 2, 1, 1}},
      {16, 20, false, {2, 1, 1}, {10, 5, 2, 3}},
  };
  store().setInt("yes_no_rate_us", 0);  // no rating question over the scoreboard
  for (const Case& c : cases) {
    SCOPED_TRACE("player kills " + std::to_string(c.playerKills));
    play(5, 1);
    // Written after the tap, so the board is worked out from these numbers and not from what
    // happened in the battle.
    GameManager::EnemiesTdm = 20;
    GameManager::SoldiersKilledByPlayerTDM = c.playerKills;
    GameManager::soldier_killed = c.victory ? 20 : 17;
    GameManager::player_killed = c.sideDeaths;
    const int coins = store().getInt("total_coins");
    // Called on the GUI directly, so that one path serves both the victory and the defeat.
    gui().game_is_ended(c.victory);
    EXPECT_TRUE(manager().GameEndedStopShooting);
    // Coins grow on a victory and stay as they were on a defeat.
    EXPECT_EQ(store().getInt("total_coins") > coins, c.victory);
    // The scoreboard comes later than the campaign's panel: still closed at 2.7 s, open at 2.8 s.
    seconds(2.7);
    EXPECT_FALSE(gui().level_success_panel->activeSelf());
    seconds(0.1);
    ASSERT_TRUE(gui().level_success_panel->activeSelf());
    EXPECT_TRUE(gui().TdmSuccessPanel->activeSelf());
    EXPECT_FALSE(gui().CompaignSuccessPanel->activeSelf());
    EXPECT_TRUE(gui().CharShowPanel->activeSelf());
    EXPECT_FALSE(gui().VictoryPanelAfterCharShow->activeSelf());
    EXPECT_EQ(gui().VictoryTextOnCharShowPanel->activeSelf(), c.victory);
    EXPECT_EQ(gui().DefeatTextOnCharShowPanel->activeSelf(), !c.victory);

    const auto& board = gui().TextsForFillingUp;
    // Fatal, since the loops below index both lists. Entry 0 is the player, 1 to 3 his companions
    // and 4 to 7 the enemies.
    ASSERT_EQ(board.size(), 8u);
    ASSERT_EQ(gui().CharShowTexts.size(), 4u);
    EXPECT_EQ(text(board[0]), c.playerKills);
    int squad = 0;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_GE(text(board[i]), 1) << "entry " << i;
      if (!c.fixedOurs.empty()) EXPECT_EQ(text(board[i]), c.fixedOurs[i - 1]) << "entry " << i;
      squad += text(board[i]);
    }
    EXPECT_EQ(squad, 20 - c.playerKills) << "the companions make up the rest of the kills";
    // The character panel repeats the first four entries, the player's own side.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(gui().CharShowTexts[i]->text, board[i]->text) << "entry " << i;
      EXPECT_EQ(text(board[4 + i]), c.theirs[i]) << "enemy entry " << i;
    }
    // PlayerDeaths carries the enemy soldiers killed, 20 or 17, and EnemyDeaths the losses of the
    // player's side.
    EXPECT_EQ(text(gui().PlayerDeaths), GameManager::soldier_killed);
    EXPECT_EQ(text(gui().EnemyDeaths), c.sideDeaths);

    GameObject* next = activeNamed("CharShowPanel", "ContinueButton");
    ASSERT_NE(next, nullptr);
    tapButton(*next);
    EXPECT_FALSE(gui().CharShowPanel->activeSelf());
    EXPECT_TRUE(gui().VictoryPanelAfterCharShow->activeSelf());
    EXPECT_EQ(gui().VictoryTextOnVictoryPanelAfterCharShow->activeSelf(), c.victory);
  }
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

// Adds nothing to the fixture; it gives the subtitle test a suite name of its own while keeping
// the helpers.
class ResultSubtitleTest : public MissionResultTest {};

// The commander speaks over the result: his line moves up to the top edge and never sits
// on the buttons out of the mission; back in play it returns to the bottom.
TEST_F(ResultSubtitleTest, TheCommandersLineStaysClearOfTheResultButtons) {
  const struct {
    bool won;
    const char* panel;
    std::vector<const char*> buttons;
  } cases[] = {{true, "CompaignSuccessPanel", {"HomeButton", "RestartButton", "NextButton"}},
               {false, "LevelFailPanel", {"RetryButton", "StoreButton", "HomeButton"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    play(3);
    SubtitleBar& bar = *rt().findObjectOfType<SubtitleBar>();
    bar.show("Keep your eyes open, sniper.", 30.0);
    frames(1);
    ASSERT_NE(rt().find("Subtitle"), nullptr);
    // Taken in play, before the end, as the low position that the later line is measured against.
    const ScreenRect low = screenRectOf(*rt().find("SubtitlePlate"));
    if (c.won) {
      winWith(12, 3);
    } else {
      body().lives = 1;
      body().ApplyDamage(100000.0f, body().transform().position() + Vec3(0, 0, 20));
    }
    // Long enough for either result: the win's panel needs half a second, the loss's a little over
    // two.
    seconds(3.5);
    ASSERT_NE(rt().find(c.panel), nullptr) << "no result panel";
    bar.show("Good work out there.", 30.0);
    frames(1);
    GameObject* plate = rt().find("SubtitlePlate");
    ASSERT_NE(plate, nullptr) << "the line is not shown over the result";
    const ScreenRect line = screenRectOf(*plate);
    // Screen y grows downwards here, so a line that has moved up ends above the top edge of its
    // old place.
    EXPECT_LT(line.max.y, low.min.y) << "the line did not move up";
    for (const char* name : c.buttons) {
      GameObject* b = activeNamed(c.panel, name);
      ASSERT_NE(b, nullptr) << name;
      const ScreenRect r = screenRectOf(*b);
      // Two rectangles overlap when their ranges cross on both axes. The comparisons are strict,
      // so edges that merely touch, such as 100 to 200 beside 200 to 300, don't count.
      const bool overlap = line.min.x < r.max.x && r.min.x < line.max.x && line.min.y < r.max.y && r.min.y < line.max.y;
      EXPECT_FALSE(overlap) << "the line sits on " << name;
    }
  }
}

}  // namespace
}  // namespace rl::test
