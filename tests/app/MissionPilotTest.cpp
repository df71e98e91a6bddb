#include "MissionPilot.h"
#include "MissionFixture.h"

#include "combat/Bullet.h"
#include "combat/WeaponBehavior.h"
#include "common/GameManager1.h"
#include "common/PrefKeys.h"
#include "hud/InGameGUI.h"
#include "level/EnemyWaveSystem.h"
#include "level/game_starter.h"
#include "level/GameManager.h"
#include "meta/LaunchDefaults.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MissionScene.h"

#include <cmath>
#include <optional>

namespace rl::test {
namespace {

using app::MissionOutcome;
using app::MissionPilot;

// Whole missions played by the pilot in the real mission scene, headless.
class MissionPilotTest : public MissionFixture {
 protected:
  // From a save that hasn't seen the first mission's cut scene: the pilot waits it out.
  MissionPilotTest() { skipCutScene = false; }
  void SetUp() override {
    MissionFixture::SetUp();
    pilot_ = &MissionPilot::install(rt());
  }

  void open(int level, uint64_t seed) {
    Random::seed(seed);
    GameManager::level_no = level;
    coinsBefore_ = store().getInt(PrefKeys::total_coins.name);
    rt().loadScene(kMissionScene);
    frames(1);
  }

  // Frames until the pilot hands out an outcome, or nothing after `cap` game seconds.
  std::optional<MissionOutcome> playOut(double cap = 16.0 * 60.0) {
    double until = rt().time().time() + cap;
    while (rt().time().time() < until) {
      frames(1);
      if (auto o = pilot_->takeOutcome()) return o;
    }
    return std::nullopt;
  }

  int soldiersInLevel() {
    int total = 0;
    for (const auto& w : rt().findObjectOfType<EnemyWaveSystem>()->currentLevel().Snipers)
      total += w.NumOfEnemies;
    return total;
  }

  // A win: every soldier of the level down, the counters as the game kept them, the
  // reward as it reached the save, and "next" pressed on the result card.
  void expectWonAndMovedOn(const MissionOutcome& o, int level) {
    EXPECT_TRUE(o.won);
    EXPECT_EQ(o.level, level);
    EXPECT_EQ(o.mode, 0);
    EXPECT_EQ(o.kills, soldiersInLevel()) << "every wave came and went";
    EXPECT_EQ(o.kills, GameManager::soldier_killed);
    EXPECT_EQ(o.head_shots, GameManager::head_shot_count);
    EXPECT_GE(pilot_->shotsFired(), o.kills);
    EXPECT_LE(pilot_->shotsFired(), o.kills * 3) << "most aimed shots should hit";
    InGameGUI& gui = *rt().findObjectOfType<InGameGUI>();
    EXPECT_TRUE(gui.won());
    EXPECT_GT(o.coins_paid, 0);
    EXPECT_EQ(o.coins_paid, gui.total_coins);
    EXPECT_EQ(store().getInt(PrefKeys::total_coins.name), coinsBefore_ + o.coins_paid)
        << "the outcome names what the result screen paid into the save";
    EXPECT_GT(o.frames, 0);
    EXPECT_LT(o.game_seconds, pilot_->timeLimitSeconds);

    EXPECT_EQ(pilot_->lastButton(), "NextButton");
    EXPECT_TRUE(GameManager1::make_weapon_selection) << "next leads to the level side of the menu";
    EXPECT_EQ(GameManager::level_no, level + 1);
    EXPECT_EQ(pilot_->phase(), MissionPilot::Phase::Done);
  }

  MissionPilot* pilot_ = nullptr;
  int coinsBefore_ = 0;
};

TEST_F(MissionPilotTest, WinsTheFirstMissionThroughItsCutSceneAndPressesNext) {
  ASSERT_FALSE(store().has(PrefKeys::CutScenePlayed.name)) << "a fresh save";
  open(1, 101);
  auto outcome = playOut();
  ASSERT_TRUE(outcome) << "no outcome in 16 game minutes";
  EXPECT_TRUE(store().has(PrefKeys::CutScenePlayed.name)) << "the tap started the cut scene";
  EXPECT_GT(outcome->game_seconds, game_starter::kCutSceneSeconds)
      << "the clock runs from the load, through the cut scene";
  expectWonAndMovedOn(*outcome, 1);
  // Nothing more comes of the same mission while the result screen stays up.
  frames(120);
  EXPECT_FALSE(pilot_->takeOutcome());
  EXPECT_EQ(pilot_->missionsFinished(), 1);
}

TEST_F(MissionPilotTest, WinsALaterLevelThroughAPauseAndPressesNext) {
  store().setInt(PrefKeys::CutScenePlayed.name, 1);
  open(5, 202);
  // Someone pauses the game early on: the pilot resumes it and plays on.
  InGameGUI& gui = *rt().findObjectOfType<InGameGUI>();
  seconds(1.0);
  ASSERT_EQ(gui.Mode, InGameGUI::kPlaying);
  gui.paused_btn_pressed();
  ASSERT_EQ(gui.Mode, InGameGUI::kPaused);
  frames(30);
  EXPECT_EQ(gui.Mode, InGameGUI::kPlaying) << "the pilot did not resume";
  EXPECT_EQ(pilot_->lastButton(), "ResumeButton");
  auto outcome = playOut();
  ASSERT_TRUE(outcome) << "no outcome in 16 game minutes";
  expectWonAndMovedOn(*outcome, 5);
}

TEST_F(MissionPilotTest, ALostMissionIsReportedAndRetried) {
  store().setInt(PrefKeys::CutScenePlayed.name, 1);
  open(12, 303);
  // One life and one hit point, and a view that won't turn: the soldiers win.
  GameObject& player = *rt().findObjectOfType<game_starter>()->Player;
  PlayerBody& body = *player.getComponent<PlayerBody>();
  body.lives = 1;
  body.armour = body.maxArmour = 0.0f;
  body.hitPoints = body.maxHitPoints = 1.0f;
  player.getComponent<LookControl>()->sensitivity = 0.0f;
  const int firstScene = rt().activeSceneId();

  auto outcome = playOut();
  ASSERT_TRUE(outcome) << "no outcome in 16 game minutes";
  EXPECT_FALSE(outcome->won);
  EXPECT_EQ(outcome->level, 12);
  EXPECT_EQ(outcome->coins_paid, 0);
  EXPECT_EQ(store().getInt(PrefKeys::total_coins.name), coinsBefore_) << "a loss pays nothing";
  EXPECT_LT(outcome->kills, soldiersInLevel());
  EXPECT_EQ(outcome->kills, GameManager::soldier_killed);
  EXPECT_EQ(pilot_->lastButton(), "RetryButton");

  // The retry loads the mission again and the pilot takes it up from the start panel.
  for (int i = 0; i < 60 * 20 && rt().activeSceneId() == firstScene; ++i) frames(1);
  EXPECT_EQ(rt().activeSceneName(), kMissionScene);
  ASSERT_NE(rt().activeSceneId(), firstScene) << "the retry did not load the mission again";
  frames(2);
  EXPECT_EQ(pilot_->phase(), MissionPilot::Phase::Playing);
  EXPECT_TRUE(rt().findObjectOfType<game_starter>()->once_called) << "the new start panel was tapped";
}

TEST_F(MissionPilotTest, AnEmptyGunInATeamBattleIsSwappedThroughTheLoadout) {
  store().setInt(PrefKeys::CutScenePlayed.name, 1);
  GameManager::ModeNum = 1;
  open(3, 606);
  game_starter& starter = *rt().findObjectOfType<game_starter>();
  for (int i = 0; i < 60 && !starter.once_called; ++i) frames(1);
  ASSERT_TRUE(starter.once_called) << "the pilot did not start the battle";
  seconds(1.0);
  WeaponRack& rack = *starter.Player->getComponent<WeaponRack>();
  const int first = rack.currentWeapon;
  WeaponBehavior& empty = *rack.currentObject()->getComponent<WeaponBehavior>();
  empty.bulletsLeft = 0;
  empty.ammo = 0;

  for (int i = 0; i < 60 * 5 && rack.currentWeapon == first; ++i) frames(1);
  ASSERT_NE(rack.currentWeapon, first) << "the pilot kept the empty gun";
  EXPECT_EQ(pilot_->lastButton(), "WeaponButton");
  WeaponBehavior& next = *rack.currentObject()->getComponent<WeaponBehavior>();
  EXPECT_GT(next.bulletsLeft + next.ammo, 0);
  // And it fights on with it.
  const int shotsBefore = pilot_->shotsFired();
  seconds(10.0);
  EXPECT_GT(pilot_->shotsFired(), shotsBefore);
}

TEST_F(MissionPilotTest, AMissionPastTheTimeLimitIsReportedLost) {
  store().setInt(PrefKeys::CutScenePlayed.name, 1);
  pilot_->timeLimitSeconds = 4.0;
  open(5, 404);
  // A view that won't turn: the pilot can't end this one.
  rt().findObjectOfType<game_starter>()->Player->getComponent<LookControl>()->sensitivity = 0.0f;
  auto outcome = playOut(30.0);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->won);
  EXPECT_EQ(outcome->coins_paid, 0);
  EXPECT_NEAR(outcome->game_seconds, 4.0, 0.02);
  EXPECT_EQ(pilot_->phase(), MissionPilot::Phase::Done);
  EXPECT_FALSE(rt().findObjectOfType<InGameGUI>()->ended()) << "the game itself never ended it";
  frames(60);
  EXPECT_FALSE(pilot_->takeOutcome()) << "reported once";
}

TEST_F(MissionPilotTest, BadInputEndsInALossOrADefaultNeverAHang) {
  // Limits that can't be used are replaced by the defaults when a mission loads.
  pilot_->timeLimitSeconds = std::nan("");
  pilot_->buttonPatienceSeconds = -1.0;
  // A mission whose tables are missing: the scene is only an error message.
  TempDir empty;
  rt().registerScene(kMissionScene, [dir = empty.path()](Runtime& r) { buildMissionScene(r, dir); });
  open(1, 505);
  auto outcome = playOut(1.0);
  ASSERT_TRUE(outcome) << "the pilot must not wait on a mission that can't be played";
  EXPECT_FALSE(outcome->won);
  EXPECT_EQ(outcome->kills, 0);
  EXPECT_EQ(pilot_->phase(), MissionPilot::Phase::Done);
  EXPECT_EQ(pilot_->timeLimitSeconds, 15.0 * 60.0);
  EXPECT_EQ(pilot_->buttonPatienceSeconds, 30.0);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

// Mixed operations: level 40 goes from the sniper post to the assault and on to the gun
// post, where the pilot fights soldiers, their replacements and the humvees and tanks.
TEST_F(MissionPilotTest, WinsLevelFortyWithMixedOperationsAtTheGunPostToo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "three modules of a whole mission are too slow under the sanitizers";
#endif
  store().setInt(PrefKeys::CutScenePlayed.name, 1);
  store().setInt(PrefKeys::MixedOperations.name, 1);
  open(40, 404);
  auto outcome = playOut();
  ASSERT_TRUE(outcome) << "no outcome in 16 game minutes";
  EnemyWaveSystem& waves = *rt().findObjectOfType<EnemyWaveSystem>();
  EXPECT_TRUE(waves.IsMachineGunModuleDone) << "the gun post was never reached";
  EXPECT_TRUE(outcome->won) << "left: " << waves.TotalGunnerEnemiesInThisLevel << " soldiers, "
                           << waves.TotalGunnerHumveeInThisLevel << " humvees, "
                           << waves.TotalGunnerTanksInThisLevel << " tanks";
  EXPECT_EQ(waves.TotalGunnerHumveeInThisLevel, 0);
  EXPECT_EQ(waves.TotalGunnerTanksInThisLevel, 0);
  const auto& g = waves.currentLevel().MachineGunners;
  EXPECT_EQ(GameManager::humvee_destroyed, g.NumOfHumvees + g.NumOfPreSpawnHumvees) << "every humvee came and went";
}

}  // namespace
}  // namespace rl::test
