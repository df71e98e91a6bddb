#include "MissionFixture.h"

#include "ads/AdManager.h"
#include "combat/CharacterDamage.h"
#include "combat/WeaponBehavior.h"
#include "hud/InGameGUI.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/Messages.h"
#include "level/game_starter.h"
#include "platform/audio/AudioSource.h"
#include "meta/LaunchDefaults.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerMotor.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/fpskit/PlayerCamera.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenes/IntroFlight.h"
#include "scenes/MissionScene.h"

#include <algorithm>
#include <set>

namespace rl::test {
namespace {

// The mission scene "1" from the real data folder, played headless: the level starter,
// the wave system and the game end manager as the game has them.
class MissionSceneTest : public MissionFixture {
 protected:
  // These scenarios start from a save that hasn't seen the cut scene.
  MissionSceneTest() { skipCutScene = false; }

  void open(int level, int mode = 0) { openMission(level, mode); }
  void tap() { tapToStart(); }
  GameManager& manager() { return *rt().findObjectOfType<GameManager>(); }

  // The soldiers of the latest batch still standing.
  std::vector<GameObject*> standing() {
    std::vector<GameObject*> out;
    for (const auto& e : waves().EnemySpawned)
      if (e && e->activeInHierarchy())
        if (auto* a = e->getComponent<NpcAgent>(); a && a->enabled()) out.push_back(e.get());
    return out;
  }

  // A lethal round from the player: the soldier falls as a body and reports his death.
  void kill(GameObject& soldier) {
    CharacterDamage* damage = soldier.getComponent<CharacterDamage>();
    ASSERT_NE(damage, nullptr) << soldier.name() << " can't be hurt";
    Vec3 at = soldier.transform().position();
    damage->ApplyDamage(1000.0f, axis::kForward, at - axis::kForward * 50.0f, {}, true, false,
                        nullptr, 0.0f);
    ASSERT_TRUE(damage->isDead());
  }

  const CombinedGamePlayLevels& level() { return waves().currentLevel(); }

  // The camera whose picture fills the screen: the enabled one of the greatest depth that
  // clears what lies under it.
  Camera* screenCamera() {
    Camera* top = nullptr;
    for (Camera* c : rt().findObjectsOfType<Camera>()) {
      if (!c->isActiveAndEnabled() || c->clearFlags == ClearFlags::DepthOnly ||
          c->clearFlags == ClearFlags::Nothing)
        continue;
      if (!top || c->depth > top->depth) top = c;
    }
    return top;
  }
};

TEST_F(MissionSceneTest, FreshSaveHoldsTheFirstRunKeysAndWhatTheStarterWrites) {
  open(1);
  std::set<std::string> keys;
  for (const auto& [k, v] : store().entries()) keys.insert(k);
  const std::set<std::string> expected = {
      "level_no_1_fail_count", "level_no_2_fail_count", "level_no_3_fail_count",
      "level_no_4_fail_count", "level_no_5_fail_count", "weapons_unlocked_1", "Admob_ad_count",
      "Vadnet_ad_count", "Home_ad_count", "Reward_ad_count", "level_start_count", "consent",
      "which_country", "fake_loading_time_factor", "total_coins", "level_end_total_fps",
      "air_strike_count", "medic_pack_count", "yes_no_rate_us", "Sound", "sound_value", "Music",
      "music_value", "grenade_count", "tut", "rate_us_pressed", "sen_value",
      // The starter: tutorials count as seen; the weapons carried into the assault module
      // and the sniper post.
      "TutFirstLevel", "TutSecondLevel", "MyWeapon", "Second_MyWeapon",
      // The in-game GUI: the auto-shoot toggle and the video flag.
      "AutoShoot", "video_watched",
      // The consumables: the shields the player has none of yet.
      "shield_count"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(store().getInt("total_coins"), 10);
  EXPECT_EQ(store().getInt("Second_MyWeapon"), 4);
  EXPECT_EQ(store().getInt("MyWeapon", -1), 0);
}

// A mission torn down while the last mission's golden bullet flew leaves the flag behind;
// the next mission starts without it and the rifle fires.
TEST_F(MissionSceneTest, AGoldenBulletLeftOverFromTheLastMissionDoesNotHoldTheRifle) {
  store().setInt("CutScenePlayed", 1);
  Bullet::is_golden_bullet = true;
  open(4);
  tap();
  EXPECT_FALSE(Bullet::is_golden_bullet);
  seconds(2.5);  // past the level-start grace
  ASSERT_FALSE(standing().empty());
  aimAt(*standing().front());
  body().setZoomed(true);
  seconds(0.6);
  int before = weapon().bulletsLeft;
  press("Fire1");
  EXPECT_EQ(before - weapon().bulletsLeft, 1) << "the rifle refused to fire";
}

// The pump shotgun's data loads it shell by shell (0.55 s a shell); the rack's upgrade
// tables size its magazine and leave that so.
TEST_F(MissionSceneTest, ThePumpShotgunLoadsShellByShellAtItsOwnPace) {
  open(5, 1);
  auto* shotgun = rack().inventory[3].weapon->getComponent<WeaponBehavior>();
  ASSERT_NE(shotgun, nullptr);
  EXPECT_TRUE(shotgun->shellByShell);
  EXPECT_EQ(shotgun->bulletsToReload, 1);
  EXPECT_GE(shotgun->bulletsPerClip, 6);
  EXPECT_FLOAT_EQ(shotgun->reloadTime, 0.55f);
}

TEST_F(MissionSceneTest, ThePlayerRigReadsTheSavedSettingsAndUpgradesUnderTheGamesKeys) {
  store().setFloat("PlayerArmour", 250.0f);
  store().setFloat("sen_value", 1.5f);
  store().setFloat("PlayerSen", 1.0f);
  store().setInt("weapon_1_clipsize", 3);
  store().setInt("weapon_1_damage", 5);
  store().setInt("weapon_1_stability", 2);
  open(2);

  EXPECT_FLOAT_EQ(body().maxArmour, 250.0f);
  LookControl& look = *starter().Player->getComponent<LookControl>();
  EXPECT_FLOAT_EQ(look.sensitivity, 1.5f);
  PlayerMotor& motor = *starter().Player->getComponent<PlayerMotor>();
  EXPECT_FLOAT_EQ(motor.walkSpeed, motor.maxWalkSpeed);

  const WeaponRack::Entry& entry = rack().inventory.at(1);
  ASSERT_GE(entry.clipSizes.size(), 5u);
  WeaponBehavior& first = *entry.weapon->getComponent<WeaponBehavior>();
  EXPECT_EQ(first.bulletsPerClip, entry.clipSizes[2]);
  EXPECT_EQ(first.damage, entry.damages[4]);
  EXPECT_EQ(first.ammo, entry.ammos[1]);
}

TEST_F(MissionSceneTest, LevelStartInterstitialFromLevelTwoOn) {
  for (auto [levelNumber, requested] : {std::pair{1, false}, {2, true}, {9, true}}) {
    open(levelNumber);
    GameObject* ads = rt().findWithTag(AdManager::kTag);
    ASSERT_NE(ads, nullptr);
    auto& requests = ads->getComponent<AdManager>()->interstitialRequests();
    bool found = !requests.empty() &&
                 requests.back().type == INTERSTITIALTYPE::LevelStartInterstitial &&
                 !requests.back().withDateChecker;
    EXPECT_EQ(found, requested) << "level " << levelNumber;
    const_cast<std::vector<AdManager::InterstitialRequest>&>(requests).clear();
  }
}

TEST_F(MissionSceneTest, BeforeTheTapThePlayerStandsAtThePostWithNoEnemies) {
  open(3);
  const game_starter& s = starter();
  ASSERT_TRUE(s.SelectedSniperSpawningInfo.player);
  EXPECT_LT(glm::distance(s.Player->transform().position(),
                          s.SelectedSniperSpawningInfo.player->position()),
            0.01f);
  EXPECT_FALSE(s.FpsPlayer->activeSelf());
  EXPECT_TRUE(s.start_panel->activeInHierarchy());
  EXPECT_FALSE(gui().GamePlayCanvas->activeSelf());
  EXPECT_TRUE(waves().EnemySpawned.empty());
  EXPECT_FALSE(game_starter::heli_work_started);
  // The record is reweighted so the sniper module alone is played.
  EXPECT_EQ(level().AssaultModuleChance, 0);
  EXPECT_EQ(level().SniperModuleChance, 1);
  EXPECT_EQ(level().MachineGunModuleChance, 0);
  // Exactly one environment variant is switched on, the one the starter chose.
  int active = 0;
  for (std::size_t i = 0; i < s.Environments.size(); ++i)
    if (s.Environments[i]->activeSelf()) {
      ++active;
      EXPECT_EQ(static_cast<int>(i), s.EnvironmentSelected);
    }
  EXPECT_EQ(active, 1);
}

TEST_F(MissionSceneTest, FirstMissionPlaysTheCutSceneOnceLaterOnesSkipIt) {
  open(1);
  tap();
  EXPECT_TRUE(store().has("CutScenePlayed"));
  EXPECT_TRUE(starter().CutScceneObj->activeSelf());
  EXPECT_FLOAT_EQ(rt().time().timeScale(), game_starter::kCutSceneTimeScale);
  EXPECT_TRUE(waves().EnemySpawned.empty());
  tap();  // a second tap during the flight changes nothing
  EXPECT_TRUE(waves().EnemySpawned.empty());
  seconds(26.0 / game_starter::kCutSceneTimeScale);
  EXPECT_TRUE(waves().EnemySpawned.empty());
  EXPECT_GT(starter().CutScceneObj->getComponent<IntroFlight>()->progress(), 0.9f);
  seconds(1.5 / game_starter::kCutSceneTimeScale);
  EXPECT_FALSE(starter().CutScceneObj->activeSelf());
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
  EXPECT_FALSE(waves().EnemySpawned.empty());
  EXPECT_TRUE(starter().FpsPlayer->activeSelf());
  // The view is open again after the flight shut it.
  EXPECT_GT(Camera::main()->fieldOfView, 1.0f);

  open(2);
  tap();
  EXPECT_FALSE(starter().CutScceneObj->activeSelf());
  EXPECT_FALSE(waves().EnemySpawned.empty()) << "a later mission starts at the tap";
}

TEST_F(MissionSceneTest, TheFirstWaveStandsAtDistinctPointsOfTheChosenSetAndMayAttack) {
  store().setInt("CutScenePlayed", 1);
  for (int levelNumber : {1, 12, 45}) {
    open(levelNumber);
    tap();
    EXPECT_TRUE(game_starter::heli_work_started);
    EXPECT_TRUE(waves().InSniperModule);
    const auto& set = starter().SelectedSniperSpawningInfo.enemyPoints;
    const auto& batch = waves().EnemySpawned;
    ASSERT_EQ(static_cast<int>(batch.size()), level().Snipers.front().NumOfEnemies)
        << "level " << levelNumber;
    std::set<const Transform*> used;
    for (const auto& e : batch) {
      ASSERT_TRUE(e);
      EXPECT_TRUE(e->getComponent<NpcAgent>()->allowAttack);
      EXPECT_TRUE(e->getComponent<NpcAgent>()->sniper);
      const Transform* at = nullptr;
      for (const auto& p : set)
        if (p &&
            glm::distance(Vec2(p->position().x, p->position().z),
                          Vec2(e->transform().position().x, e->transform().position().z)) < 0.05f)
          at = p.get();
      EXPECT_NE(at, nullptr) << "a soldier stands off the set's points";
      used.insert(at);
    }
    EXPECT_EQ(used.size(), batch.size()) << "two soldiers share a point";
  }
}

TEST_F(MissionSceneTest, ClearingAWavePlacesTheNextAndTheLastKillWinsAfterTheDelay) {
  store().setInt("CutScenePlayed", 1);
  // A level with several waves.
  int levelNumber = 20;
  open(levelNumber);
  tap();
  const int waveCount = static_cast<int>(level().Snipers.size());
  ASSERT_GE(waveCount, 2);
  int total = waves().TotalSniperEnemies;
  int killed = 0;
  for (int w = 0; w < waveCount; ++w) {
    EXPECT_EQ(waves().WaveSpawned, w + 1);
    std::vector<GameObject*> wave = standing();
    ASSERT_EQ(static_cast<int>(wave.size()), level().Snipers[w].NumOfEnemies) << "wave " << w;
    for (GameObject* soldier : wave) {
      kill(*soldier);
      ++killed;
      // The golden bullet is armed exactly when one soldier of the module is left.
      EXPECT_EQ(GameManager::Golden_bullet, total - killed <= 1) << "after kill " << killed;
    }
    frames(1);
  }
  EXPECT_EQ(GameManager::soldier_killed, total);
  EXPECT_FALSE(waves().InSniperModule);
  EXPECT_TRUE(waves().switchPending());
  EXPECT_FALSE(gui().ended());
  seconds(2.7);
  EXPECT_FALSE(gui().ended()) << "won before the 2.8 s";
  seconds(0.2);
  EXPECT_TRUE(gui().ended());
  EXPECT_TRUE(gui().won());
}

TEST_F(MissionSceneTest, TeamDeathmatchReplacesKillsAndEndsAtForty) {
  store().setInt("CutScenePlayed", 1);
  open(5, 1);
  tap();
  EXPECT_FALSE(waves().IsCombinedGamePlay);
  ASSERT_FALSE(standing().empty());
  // Only the player's rounds count here: his companions stand down.
  for (NpcAgent* a : rt().findObjectsOfType<NpcAgent>())
    if (a->factionNum == 0) a->gameObject().setActive(false);
  // A soldier who can be hurt (a fresh one blinks for a while first).
  auto target = [this]() -> GameObject* {
    for (int wait = 0; wait < 600; ++wait) {
      for (GameObject* s : standing())
        if (s->getComponent<CharacterDamage>()->CanGetDamage) return s;
      frames(1);
    }
    return nullptr;
  };
  // The tap's radio call, then a call for every kill, and a second one for the first.
  EXPECT_EQ(starter().OwnAudio->oneShotsStarted(), 1);
  const int calls = waves().VocalAudio->oneShotsStarted();
  for (int k = 1; k < GameManager::EnemiesTdm; ++k) {
    std::size_t before = standing().size();
    GameObject* next = target();
    ASSERT_NE(next, nullptr) << "nobody left to fight after " << k - 1 << " kills";
    kill(*next);
    EXPECT_EQ(standing().size(), before) << "kill " << k << " was not replaced";
    if (k <= 2) EXPECT_EQ(waves().VocalAudio->oneShotsStarted(), calls + k + 1) << "kill " << k;
    frames(1);
  }
  EXPECT_FALSE(gui().ended());
  GameObject* last = target();
  ASSERT_NE(last, nullptr);
  kill(*last);
  EXPECT_TRUE(gui().ended());
  EXPECT_TRUE(gui().won());
  EXPECT_EQ(GameManager::soldier_killed, 40);
}

// A team battle: the player at his side's base with his companions, the other side's
// soldiers on their points hunting him, snipers on theirs; the two sides fight each other.
TEST_F(MissionSceneTest, ATeamBattleOpensWithBothSidesAndTheyFightEachOther) {
  store().setInt("CutScenePlayed", 1);
  open(5, 1);
  tap();
  auto side = [this](int faction) {
    std::vector<NpcAgent*> out;
    for (NpcAgent* a : rt().findObjectsOfType<NpcAgent>())
      if (a->enabled() && a->factionNum == faction) out.push_back(a);
    return out;
  };
  ASSERT_EQ(side(0).size(), static_cast<std::size_t>(game_starter::kTeamBattleCompanions));
  std::vector<NpcAgent*> enemies = side(1);
  ASSERT_EQ(enemies.size(), static_cast<std::size_t>(game_starter::kTeamBattleSoldiers +
                                                     game_starter::kTeamBattleSnipers));
  int snipers = 0, hunters = 0;
  for (NpcAgent* e : enemies) {
    snipers += e->sniper;
    hunters += e->huntPlayer;
  }
  EXPECT_EQ(snipers, game_starter::kTeamBattleSnipers) << "the opening is no sniper wave";
  EXPECT_GT(hunters, 0);
  float fromBase = 1e9f;
  for (const auto& p : starter().SpawningPointsPlayersTdm)
    fromBase = std::min(fromBase, glm::distance(p->position(), starter().Player->transform().position()));
  EXPECT_LT(fromBase, 0.5f) << "the player starts at his side's base";

  // Left to themselves the sides meet and shoot it out: somebody falls to a soldier's rounds.
  for (int i = 0; i < 120 && GameManager::soldier_killed == 0; ++i) {
    body().hitPoints = 100.0f;  // the player stands aside
    seconds(1.0);
  }
  EXPECT_GT(GameManager::soldier_killed, 0) << "the companions never brought a soldier down";

  // A fallen soldier's replacement comes in blinking and can't be hurt; a fallen
  // companion is replaced at the base and counts for the other side.
  GameObject* soldier = nullptr;
  for (NpcAgent* e : side(1))
    if (!e->sniper && e->getComponent<CharacterDamage>()->CanGetDamage) soldier = &e->gameObject();
  ASSERT_NE(soldier, nullptr);
  kill(*soldier);
  GameObject* fresh = waves().EnemySpawned.back().get();
  ASSERT_NE(fresh, soldier);
  auto* freshDamage = fresh->getComponent<CharacterDamage>();
  EXPECT_TRUE(freshDamage->CanBlink);
  EXPECT_FALSE(freshDamage->CanGetDamage);
  int lost = GameManager::player_killed;
  std::size_t companions = side(0).size();
  ASSERT_GT(companions, 0u);
  CharacterDamage* companion = side(0).front()->getComponent<CharacterDamage>();
  companion->ApplyDamage(1000.0f, axis::kForward, companion->transform().position(), {}, false, false,
                         nullptr, 0.0f);
  frames(1);
  EXPECT_EQ(GameManager::player_killed, lost + 1);
  EXPECT_EQ(side(0).size(), companions) << "the fallen companion was not replaced";
}

// The replay's end and scene events call the respawn by its name, as the game spells it.
TEST_F(MissionSceneTest, TheRespawnAnswersToItsName) {
  open(4);
  GameObject& starterObject = starter().gameObject();
  EXPECT_EQ(starterObject.sendMessage(msg::level::RespawnPlayer), 1);
  EXPECT_EQ(starterObject.sendMessage(MessageId("RespawPlayer")), 0) << "a name from data, misspelt";
}

TEST_F(MissionSceneTest, DeathWithLivesLeftFliesTheReplayAndRespawns) {
  store().setInt("CutScenePlayed", 1);
  open(4);
  tap();
  GameObject* shooter = standing().front();
  // Make sure somebody is attacking at the moment of death.
  shooter->getComponent<NpcAgent>()->allowAttack = true;
  seconds(3.0);
  ASSERT_FALSE(waves().GiveAttackingEnemies().empty()) << "nobody engaged the player in 3 s";
  body().ApplyDamage(10000.0f, shooter->transform().position());
  EXPECT_EQ(body().lives, kMissionLives - 1);
  EXPECT_TRUE(manager().AllowMoveDeathCam);
  EXPECT_TRUE(body().deathReplayCamera->activeSelf());
  EXPECT_EQ(screenCamera(), body().deathReplayCamera->getComponent<Camera>()) << "the replay is not on screen";
  Camera* replay = body().deathReplayCamera->getComponent<Camera>();
  GameObject* seen = manager().SelectedEnemy.get();
  ASSERT_NE(seen, nullptr);
  while (manager().AllowMoveDeathCam) {
    // The flight's end, one step before the respawn: the soldier stands in the picture,
    // the camera outside his body.
    if (manager().replaySteps() == 20) {
      Vec3 chest = seen->transform().position() + Vec3(0, 1.3f, 0);
      Vec3 onScreen = replay->worldToScreenPoint(chest);
      EXPECT_GT(glm::length(replay->transform().position() - chest), 2.0f) << "inside the soldier";
      EXPECT_GT(onScreen.z, 0.0f) << "the soldier is behind the camera";
      EXPECT_TRUE(onScreen.x > 0 && onScreen.x < 1280 && onScreen.y > 0 && onScreen.y < 720)
          << "the soldier is off the picture at " << onScreen.x << ", " << onScreen.y;
    }
    frames(1);
  }
  EXPECT_EQ(manager().replaySteps(), 20);
  EXPECT_FALSE(body().deathReplayCamera->activeSelf()) << "the replay camera outlived its flight";
  EXPECT_EQ(GameManager::player_killed, 1);
  EXPECT_FALSE(manager().PlayerCanvas->activeSelf());
  seconds(2.1);
  EXPECT_FALSE(body().isDead());
  EXPECT_TRUE(manager().PlayerCanvas->activeSelf());
  EXPECT_FALSE(starter().FpsPlayer->getComponentInParent<PlayerCamera>()->thirdPerson);
  EXPECT_FALSE(gui().ended());

  // Back at his post, facing the same field: not among the soldiers.
  Vec3 back = starter().Player->transform().position();
  EXPECT_LT(glm::distance(back, starter().SelectedSniperSpawningInfo.player->position()), 0.5f);
  for (GameObject* s : standing())
    EXPECT_GT(glm::distance(back, s->transform().position()), 40.0f) << "respawned next to " << s->name();

  // Back in play, the picture is the player's own view, and it turns with the look.
  ASSERT_EQ(screenCamera(), Camera::main()) << "another camera covers the player's view";
  Vec3 before = screenCamera()->transform().forward();
  LookControl& look = *starter().Player->getComponent<LookControl>();
  look.yaw += 60.0f;
  seconds(0.5);
  Vec3 after = screenCamera()->transform().forward();
  EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(Vec3(before.x, 0, before.z)),
                                                          glm::normalize(Vec3(after.x, 0, after.z))),
                                                -1.0f, 1.0f))),
              60.0f, 2.0f);

  // The last life: lost at once, no replay.
  body().lives = 1;
  body().ApplyDamage(10000.0f, shooter->transform().position());
  EXPECT_TRUE(gui().ended());
  EXPECT_FALSE(gui().won());
  EXPECT_FALSE(manager().AllowMoveDeathCam);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

TEST_F(MissionSceneTest, ThreeLivesGiveTwoReplaysAndRespawnsThenTheLoss) {
  store().setInt("CutScenePlayed", 1);
  open(4);
  tap();
  Vec3 post = starter().SelectedSniperSpawningInfo.player->position();
  for (int death = 1; death <= 2; ++death) {
    // Back at the post, where the wave has him in sight, and let them open fire.
    starter().Player->transform().setPosition(post);
    seconds(3.0);
    ASSERT_FALSE(waves().GiveAttackingEnemies().empty()) << "nobody fires at death " << death;
    body().ApplyDamage(10000.0f, post + Vec3(0, 0, 50));
    EXPECT_EQ(body().lives, kMissionLives - death);
    EXPECT_TRUE(manager().AllowMoveDeathCam) << "a replay at death " << death;
    int steps = 0;
    while (manager().AllowMoveDeathCam && steps++ < 100) frames(1);
    EXPECT_EQ(manager().replaySteps(), 20);
    seconds(2.1);
    EXPECT_FALSE(body().isDead()) << "respawned after death " << death;
    EXPECT_FALSE(gui().ended());
  }
  body().ApplyDamage(10000.0f, post);
  EXPECT_EQ(body().lives, 0);
  EXPECT_FALSE(manager().AllowMoveDeathCam) << "no replay on the last life";
  EXPECT_TRUE(gui().ended());
  EXPECT_FALSE(gui().won());
  EXPECT_EQ(GameManager::player_killed, 2);
}

}  // namespace
}  // namespace rl::test
