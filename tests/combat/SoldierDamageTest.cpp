/*
 * Hits soldiers with rounds, a blade, blasts and air strikes, then checks hit points, the static
 * kill counts, the head-shot banner and what becomes of the body. Hits enter either at a body
 * part's LocationDamage, which applies that part's multiplier, or directly at
 * CharacterDamage::ApplyDamage, which skips it. A kill is reported inside the same call, while the
 * ragdoll coming loose and the removal of a replaced soldier show one frame later, so the tests
 * read counts at once and step frames before looking at bodies. The counts live in GameManager
 * statics shared by the whole process, so the fixture resets them before and after each test.
 */
#include "RuntimeFixture.h"
#include "GameStatics.h"

#include "combat/CharacterDamage.h"
#include "combat/EnemyDeath.h"
#include "combat/LocationDamage.h"
#include "combat/Messages.h"
#include "hud/InGameGUI.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/Messages.h"
#include "level/game_starter.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SoldierRig.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/BodyRemover.h"
#include "platform/fpskit/DroppedWeapon.h"
#include "platform/fpskit/KitBlast.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/fx/NavigationMarker.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SoldierPrefab.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace rl::test {
namespace {

namespace rig = soldier_rig;

// The player's blade, as the back-stab asks about it.
class Knife : public Component, public MeleeWeaponState {
 public:
  // The back-stab test switches this per case, so one component on the player's weapon stands for
  // both a drawn blade and a rifle.
  bool drawn = true;
  bool meleeInHand() const override { return drawn; }
};

// Real soldiers from the prefab on a patch of ground, the player 20 m in front of them,
// the wave system that counts kills, the GUI with its head-shot banner, and a level
// starter (switched off: only its companion report is used).
class SoldierDamageTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment; otherwise OpenAL Soft
    // runs on its null driver and the tests need no sound device.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The tests compare the counts with absolute numbers such as 1 or 2, so anything left over
    // from an earlier test would break them.
    resetGameStatics();
    rt().beginBuild();
    GameObject& ground = rt().createObject("Ground");
    // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, the height at which
    // the soldiers' feet are placed.
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<BoxCollider>(Vec3(200.0f, 1.0f, 200.0f));
    rt().createObject("Roster").addComponent<NpcRoster>();

    // Turned by 180 degrees, the player looks down -z, back towards the soldiers around the
    // origin.
    player = PlayerRig::build(rt(), {0.0f, 0.0f, 20.0f}, 180.0f);

    GameObject& wavesObject = rt().createObject("WaveSystem");
    wavesObject.setTag("wavesystem");
    waves = &wavesObject.addComponent<EnemyWaveSystem>();
    waves->CombinedNewGamePlayLevels = {CombinedGamePlayLevels{}};

    GameObject& starterObject = rt().createObject("GameStarter");
    starterObject.setActive(false);
    waves->StarterScript = &starterObject.addComponent<game_starter>();

    GameObject& guiObject = rt().createObject("InGameGUI");
    guiObject.setTag("ingamegui");
    gui = &guiObject.addComponent<InGameGUI>();
    banner = &rt().createObject("HeadShotBanner");
    // Starts hidden, so finding it active later proves that a head shot switched it on.
    banner->setActive(false);
    gui->HeadShotBanner = banner;
    waves->InGameGuiScript = gui;
    rt().endBuild();
    frames(1);
  }

  void TearDown() override { resetGameStatics(); }

  // Builds a soldier that the runtime owns. No frame runs here, so a test steps at least one
  // before it hits him.
  GameObject& soldier(const Vec3& at, SoldierSide side = SoldierSide::Enemy) {
    GameObject& root = rt().createObject("Soldier");
    root.transform().setPosition(at);
    buildSoldier(root, side, 0);
    return root;
  }

  // These lookups dereference without a check, so they need a soldier made by buildSoldier and a
  // part name the rig knows; zone() also needs a part that carries a LocationDamage.
  static CharacterDamage& damageOf(GameObject& s) { return *s.getComponent<CharacterDamage>(); }
  static NpcAgent& agentOf(GameObject& s) { return *s.getComponent<NpcAgent>(); }
  static GameObject& node(GameObject& s, std::string_view part) {
    return s.transform().find(rig::pathOf(part))->gameObject();
  }
  static LocationDamage& zone(GameObject& s, std::string_view part) {
    return *node(s, part).getComponent<LocationDamage>();
  }

  // A round from the player's weapon, as the weapon hands it to a body part.
  void shoot(GameObject& s, std::string_view part, float damage, bool explosion = false) {
    // No ray is cast: the direction runs from the camera to the part's node and the damage goes
    // straight to that part, so whatever stands in between has no effect on the hit.
    Vec3 from = player.camera->transform().position();
    Vec3 to = node(s, part).transform().position();
    zone(s, part).ApplyDamage(damage, glm::normalize(to - from), from, player.weapon, true,
                              explosion);
  }

  // Counts live objects with exactly this name. Those already marked for destruction can still be
  // listed, so they are left out.
  int objectsNamed(const std::string& name) {
    int n = 0;
    for (GameObject* o : rt().allObjects())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }

  PlayerRig player;
  // These three pointers don't own anything; the objects belong to the runtime, and SetUp fills
  // the pointers anew for each test.
  EnemyWaveSystem* waves = nullptr;
  InGameGUI* gui = nullptr;
  GameObject* banner = nullptr;
};

TEST_F(SoldierDamageTest, PlayerHitsTakeTwiceTheDamageTimesThePartsMultiplier) {
  struct Case {
    std::string_view part;
    float damage;
    bool fromPlayer;
    float lost;
  };
  // The loss is damage x 2 x the part's multiplier: pelvis 10 x 2 x 1 = 20, chest 10 x 2 x 1.5 =
  // 30, upper leg and lower arm 10 x 2 x 0.75 = 15, head 4 x 2 x 5 = 40. The head gets only 4
  // because 10 would take all 100 points and kill. In the last row the factor of two stays but the
  // head's 5 is dropped: 10 x 2 = 20.
  const Case cases[] = {
      {rig::kPelvis, 10, true, 20},
      {rig::kChest, 10, true, 30},
      {rig::kUpperLegL, 10, true, 15},
      {rig::kLowerArmR, 10, true, 15},
      {rig::kHead, 4, true, 40},
      {rig::kHead, 10, false, 20},  // no multiplier but the player's
  };
  float x = -10.0f;
  for (const Case& c : cases) {
    // Every case gets a fresh soldier with 100 hit points, 2 m from the last one, at x = -8, -6
    // and so on up to 2.
    GameObject& s = soldier({x += 2.0f, 0.0f, 0.0f});
    frames(1);
    if (c.fromPlayer) {
      shoot(s, c.part, c.damage);
    } else {
      // An empty attacker and a false player flag make this a hit from someone other than the
      // player.
      zone(s, c.part).ApplyDamage(c.damage, axis::kForward, Vec3(0.0f, 1.0f, -10.0f), {}, false,
                                  false);
    }
    EXPECT_FLOAT_EQ(damageOf(s).hitPoints, 100.0f - c.lost) << c.part << " " << c.damage;
  }
  EXPECT_EQ(GameManager::soldier_killed, 0);
}

TEST_F(SoldierDamageTest, FiveHitsOfTenKillAtMultiplierOneAndHeFallsAsAReportedRagdoll) {
  GameObject& s = soldier({0.0f, 0.0f, 0.0f});
  // A marker over his head goes off a moment after he falls.
  NavigationMarker& marker = s.addComponent<NavigationMarker>();
  frames(2);
  NpcAgent& agent = agentOf(s);
  NpcRoster& roster = *rt().findObjectOfType<NpcRoster>();
  ASSERT_TRUE(roster.contains(agent));
  CharacterDamage& damage = damageOf(s);
  // More than one body is what leads to the ragdoll; a soldier with a single body is replaced by a
  // dead copy instead, as a later test shows.
  ASSERT_GT(damage.bodies.size(), 1u);

  // Each pelvis hit takes 10 x 2 x 1 = 20, so four leave 20 points and the fifth brings him to
  // exactly 0, which already counts as dead.
  for (int i = 1; i <= 4; ++i) shoot(s, rig::kPelvis, 10);
  EXPECT_FLOAT_EQ(damage.hitPoints, 20.0f);
  EXPECT_TRUE(agent.enabled());
  EXPECT_EQ(GameManager::soldier_killed, 0);

  shoot(s, rig::kPelvis, 10);
  EXPECT_FLOAT_EQ(damage.hitPoints, 0.0f);
  // No frame has run since the fatal hit: the counts, the switched-off components, the roster
  // entry and the death sound must all be settled within that one call.
  EXPECT_EQ(GameManager::soldier_killed, 1);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 1);
  EXPECT_EQ(GameManager::head_shot_count, 0);
  EXPECT_FALSE(agent.enabled());
  EXPECT_FALSE(agent.shooter->enabled());
  EXPECT_FALSE(agent.navAgent->enabled());
  EXPECT_FALSE(agent.animator->enabled());
  EXPECT_FALSE(roster.contains(agent));
  EXPECT_EQ(objectsNamed("One shot audio (soldier_die)"), 1);
  for (const auto& b : damage.bodies)
    EXPECT_TRUE(b->isKinematic()) << "bodies turn only on the next frame";

  // Taken before the next frame, in which the carried rifle is hidden and a separate dropped one,
  // held in gunInst, takes its place.
  GameObject* rifle = damage.gunObj.get();
  frames(1);
  for (const auto& b : damage.bodies) EXPECT_FALSE(b->isKinematic()) << b->gameObject().name();
  EXPECT_FALSE(rifle->activeSelf());
  ASSERT_TRUE(damage.gunInst);
  ASSERT_NE(damage.gunInst->getComponent<DroppedWeapon>(), nullptr);
  // The tolerance covers the time the dropped rifle has already counted down during the frame just
  // stepped.
  EXPECT_NEAR(damage.gunInst->getComponent<DroppedWeapon>()->timeLeft(), 12.0f, 0.05f);

  // The end of his death: blood, a death sound, the helmet off, the marker gone after 2 s.
  GameObject& effects = *damage.DeathParticle;
  EnemyDeath& death = *effects.getComponent<EnemyDeath>();
  EXPECT_TRUE(effects.activeInHierarchy());
  EXPECT_TRUE(death.blood->activeSelf());
  EXPECT_TRUE(death.head_cap->activeSelf());
  EXPECT_FALSE(death.head_cap_mesh_off->activeSelf());
  // The cap's body is no longer kinematic, so physics moves it independently of the head.
  EXPECT_FALSE(death.head_cap->getComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(marker.enabled());
  seconds(2.1);
  EXPECT_FALSE(marker.enabled());

  // Another round into the body changes nothing.
  shoot(s, rig::kChest, 50);
  EXPECT_EQ(GameManager::soldier_killed, 1);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 1);

  // The body is cleared away after its stay time.
  Ref<GameObject> body(s);
  // The reference empties when the object is destroyed. About 2.1 s have passed since his death,
  // so waiting the stay time less 1.5 s ends roughly 0.6 s after the body is due to go.
  EXPECT_TRUE(s.getComponent<BodyRemover>()->enabled());
  seconds(damage.bodyStayTime - 1.5);
  EXPECT_FALSE(body);
}

TEST_F(SoldierDamageTest, AHeadShotKillCountsOnceShowsTheBannerOnceAndPlaysThePingOnce) {
  GameObject& s = soldier({0.0f, 0.0f, 0.0f});
  frames(1);
  // 10 x 2 x 5 = 100, so this single round kills him exactly.
  shoot(s, rig::kHead, 10);
  EXPECT_TRUE(damageOf(s).isDead());
  EXPECT_EQ(GameManager::head_shot_count, 1);
  EXPECT_TRUE(zone(s, rig::kHead).headShotState);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(objectsNamed("One shot audio (head_shot)"), 1);
  EXPECT_EQ(GameManager::soldier_killed, 1);

  // Hidden by hand, so that a second hit on the dead man's head would be noticed if it brought the
  // banner back.
  banner->setActive(false);
  shoot(s, rig::kHead, 10);
  EXPECT_EQ(GameManager::head_shot_count, 1);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_EQ(objectsNamed("One shot audio (head_shot)"), 1);
  EXPECT_EQ(GameManager::soldier_killed, 1);
}

TEST_F(SoldierDamageTest, OnlyTheKillingRoundThroughTheHeadIsAHeadShot) {
  struct Case {
    const char* what;
    bool explosion;
    bool bodyShotFirst;  // killed through the chest, then his head is hit
    float damage;
  };
  // The blast kills without counting as a head shot. The chest round of 40 takes 40 x 2 x 1.5 =
  // 120 and kills, so the head hit after it strikes a dead man. The last head hit takes only 2 x 2
  // x 5 = 20 and leaves him 80. That makes two kills and no head shot.
  const Case cases[] = {
      {"blast on the head", true, false, 100},
      {"head of a body already down", false, true, 10},
      {"head hit that leaves him standing", false, false, 2},
  };
  float x = -6.0f;
  for (const Case& c : cases) {
    GameObject& s = soldier({x += 3.0f, 0.0f, 0.0f});
    frames(1);
    if (c.bodyShotFirst) shoot(s, rig::kChest, 40);
    shoot(s, rig::kHead, c.damage, c.explosion);
    EXPECT_EQ(GameManager::head_shot_count, 0) << c.what;
    EXPECT_FALSE(banner->activeSelf()) << c.what;
    EXPECT_EQ(objectsNamed("One shot audio (head_shot)"), 0) << c.what;
  }
  EXPECT_EQ(GameManager::soldier_killed, 2);
}

TEST_F(SoldierDamageTest, BelowSixtyFivePercentBeforeAHitHeTurnsOnWhoeverShotHim) {
  enum class From { Player, PlayerBlast, FriendlyFireIgnored, OtherFaction, SameFaction };
  struct Case {
    const char* what;
    From from;
    bool reacts;
  };
  const Case cases[] = {
      {"the player's rounds", From::Player, true},
      {"the player's blasts", From::PlayerBlast, false},
      {"a soldier who ignores friendly fire", From::FriendlyFireIgnored, false},
      {"a soldier of the other side", From::OtherFaction, true},
      {"a soldier of his own side", From::SameFaction, false},
  };
  float x = -10.0f;
  for (const Case& c : cases) {
    GameObject& s = soldier({x += 4.0f, 0.0f, 0.0f});
    GameObject& shooter = soldier(
        {x, 0.0f, 30.0f}, c.from == From::SameFaction ? SoldierSide::Enemy : SoldierSide::Ally);
    frames(1);
    NpcAgent& agent = agentOf(s);
    // The flag is set on the soldier being hit, and the rounds still come from the player. It
    // stops only his reaction: he loses the same 20 points per hit as in the other cases.
    agent.ignoreFriendlyFire = c.from == From::FriendlyFireIgnored;
    // The player's hits go through the pelvis with multiplier 1, the other soldiers' straight to
    // CharacterDamage, so both ways take 20 points a hit and all cases reach the threshold on the
    // same hit.
    auto hit = [&] {
      if (c.from == From::Player || c.from == From::PlayerBlast ||
          c.from == From::FriendlyFireIgnored)
        shoot(s, rig::kPelvis, 10, c.from == From::PlayerBlast);
      else
        damageOf(s).ApplyDamage(10, -axis::kForward, shooter.transform().position(), shooter, false,
                                false, nullptr, 0);
    };
    // Judged on the hit points before each hit: 100 %, 80 %, then 60 %.
    hit();
    hit();
    // He already stands at 60 here, yet doesn't react, because the second hit was judged at the 80
    // points he had before it.
    EXPECT_FALSE(agent.damaged) << c.what;
    hit();
    EXPECT_FLOAT_EQ(damageOf(s).hitPoints, 40.0f) << c.what;
    EXPECT_EQ(agent.damaged, c.reacts) << c.what;
    if (!c.reacts) continue;
    if (c.from == From::Player) {
      EXPECT_TRUE(agent.playerAttacked);
      EXPECT_FALSE(agent.target) << "an empty target is the player";
      EXPECT_FALSE(agent.targetAgent);
      // A quarter of the capsule above its centre: his eyes, 1.35 m over his feet.
      EXPECT_NEAR(agent.targetEyeHeight, 1.35f, 1e-3f);
    } else {
      EXPECT_FALSE(agent.playerAttacked);
      EXPECT_EQ(agent.target.get(), &shooter.transform());
      EXPECT_EQ(agent.targetAgent.get(), &agentOf(shooter));
      // For a soldier as target the eye height is copied from that soldier's agent, while for the
      // player it is worked out from the capsule.
      EXPECT_FLOAT_EQ(agent.targetEyeHeight, agentOf(shooter).eyeHeight);
    }
  }
}

TEST_F(SoldierDamageTest, AStabInTheBackWithABladeTakesSixtyFourTimesTheDamage) {
  struct Case {
    const char* what;
    bool behind;
    bool bladeDrawn;
    float damage;
    float hitPointsAfter;
    bool slowMotion;
  };
  // The stab takes 1 x 64 in place of the usual 1 x 2, which gives 36 instead of 98. In the second
  // row an ordinary hit of 50 already takes 100 and kills, so there is no slow motion.
  const Case cases[] = {
      {"blade, from behind", true, true, 1, 100 - 64, true},
      {"blade, from behind, deep enough to kill anyway", true, true, 50, 0, false},
      {"rifle, from behind", true, false, 1, 98, false},
      {"blade, from the front", false, true, 1, 98, false},
  };
  // It has to sit on player.weapon, because that is the object shoot() names as the attacker.
  Knife& knife = player.weapon->addComponent<Knife>();
  PlayerBody& body = *player.body;
  for (const Case& c : cases) {
    GameObject& s = soldier({0.0f, 0.0f, 0.0f});
    // He faces +z; the player stands right behind him or right in front.
    player.root->transform().setPosition({0.0f, 0.0f, c.behind ? -1.5f : 1.5f});
    knife.drawn = c.bladeDrawn;
    // The first case starts slow motion; unless it is stopped here, the next case would find it
    // still running.
    body.stopBulletTime();
    frames(3);
    // The stab depends on this test of position, so a wrong setup ends the case here rather than
    // as a puzzling damage figure.
    ASSERT_EQ(agentOf(s).playerIsBehind(), c.behind) << c.what;
    shoot(s, rig::kPelvis, c.damage);
    EXPECT_FLOAT_EQ(damageOf(s).hitPoints, c.hitPointsAfter) << c.what;
    EXPECT_EQ(body.inBulletTime(), c.slowMotion) << c.what;
    rt().destroy(s);
  }
}

TEST_F(SoldierDamageTest, ARespawnedEnemyBlinksUntouchableFor301FramesOnlyInTeamDeathmatch) {
  struct Case {
    int mode;
    bool materials;
  };
  // The second case has no meshes to blink, which shows that the countdown runs without them. The
  // third is outside team deathmatch, where the soldier can be hurt all along while the counter
  // runs the same way.
  for (Case c : {Case{1, true}, Case{1, false}, Case{0, true}}) {
    GameManager::ModeNum = c.mode;
    GameObject& s = soldier({0.0f, 0.0f, 0.0f});
    CharacterDamage& damage = damageOf(s);
    // As the wave system sets a team-deathmatch replacement.
    damage.CanGetDamage = false;
    damage.CanBlink = true;
    if (!c.materials) damage.MyMesh.clear();
    MeshRenderer& chest = *node(s, rig::kChest).getComponentInChildren<MeshRenderer>();
    auto original = chest.material;

    frames(1);
    if (c.materials) {
      EXPECT_EQ(chest.material, damage.MyBlinkingMat) << "odd frames show the blink";
    }
    frames(1);
    EXPECT_EQ(chest.material, original) << "even frames the uniform";
    // 1 + 1 + 299 = 301 frames. At a count of 301 he is still protected; the frame after that
    // lifts the protection and sets the counter back to 0.
    frames(299);
    EXPECT_EQ(damage.Counter, 301);
    shoot(s, rig::kPelvis, 10);
    if (c.mode == 1) {
      EXPECT_FLOAT_EQ(damage.hitPoints, 100.0f)
          << "mode " << c.mode << " materials " << c.materials;
    } else {
      EXPECT_FLOAT_EQ(damage.hitPoints, 80.0f) << "outside team deathmatch the flag isn't read";
    }
    frames(1);
    EXPECT_TRUE(damage.CanGetDamage) << "mode " << c.mode << " materials " << c.materials;
    EXPECT_FALSE(damage.CanBlink);
    EXPECT_EQ(damage.Counter, 0);
    EXPECT_EQ(chest.material, original);
    // He enters this last check with 100 points in mode 1 but 80 in mode 0, so the loss is
    // measured from the current value.
    float before = damage.hitPoints;
    shoot(s, rig::kPelvis, 10);
    EXPECT_FLOAT_EQ(damage.hitPoints, before - 20.0f);
    rt().destroy(s);
    // Lets the destroyed soldier go before the next case puts a new one on the same spot.
    frames(1);
  }
}

TEST_F(SoldierDamageTest, AnAirStrikeKillsAtAnyHitPointsReportsItAndShakesTheWorld) {
  int explosions = 0;
  // The prefab counts its own creation and names the object, so the test can find it and compare
  // positions. The lambda holds a reference to the local counter, so this prefab must not be
  // created after the test returns.
  rt().registerPrefab({"test_explosion", [&explosions](GameObject& o) {
                         o.setName("Explosion");
                         ++explosions;
                       }});
  const float woundedTo[] = {100, 30, 2};
  int kills = 0;
  float x = -6.0f;
  for (float hp : woundedTo) {
    GameObject& s = soldier({x += 3.0f, 0.0f, 5.0f});
    CharacterDamage& damage = damageOf(s);
    damage.explosion_prefeb = "test_explosion";
    frames(1);
    // Set after the first frame and directly, without a hit, so the strike meets a living soldier
    // with exactly these points.
    damage.hitPoints = hp;
    explosions = 0;
    // The missile's call comes by name.
    EXPECT_EQ(s.sendMessage(msg::combat::DieWithAirStrike), 1);
    ++kills;
    EXPECT_FLOAT_EQ(damage.hitPoints, hp) << "hit points are left as they were";
    EXPECT_TRUE(damage.ragdollActive);
    EXPECT_FALSE(agentOf(s).enabled());
    EXPECT_EQ(GameManager::soldier_killed, kills);
    EXPECT_EQ(explosions, 1);
    GameObject* boom = rt().find("Explosion");
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(glm::distance(boom->transform().position(), s.transform().position()), 0.0f, 1e-4f);
    // The kill leaves a delayed call pending on the wave system; the end of this test waits for it
    // to run.
    EXPECT_TRUE(waves->isInvoking(msg::level::AllowAirStrike));
    // A second missile on the same body explodes too, but is no second kill.
    damage.DieWithAirStrike();
    EXPECT_EQ(explosions, 2);
    EXPECT_EQ(GameManager::soldier_killed, kills);
    // Both explosions are removed, as the next round looks one up by name and would otherwise
    // compare a leftover with the new soldier's position.
    for (GameObject* o : rt().allObjects())
      if (o->name() == "Explosion") rt().destroy(*o);
    frames(1);
  }
  // Air strike kills raise the general count but not the player's own team-deathmatch count.
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 0);
  gui->AirStrikePressed = true;
  seconds(4.6);
  EXPECT_FALSE(gui->AirStrikePressed) << "the next strike is allowed 4.5 s after the last kill";
}

TEST_F(SoldierDamageTest, ASoldierWithASingleBodyIsReplacedByHisDeadCopyAndNotCounted) {
  // The dead copy: a chest on its own body and a remover, as a designer would make it.
  rt().registerPrefab({"test_dead_body", [](GameObject& o) {
                         // The copy's chest is left at its default pose and its remover is off, so
                         // the matching pose and the running remover checked below can only come
                         // from the soldier's death.
                         o.runtime().beginBuild();
                         GameObject& chest = o.runtime().createObject("Chest", &o.transform());
                         chest.addComponent<BoxCollider>(Vec3(0.4f, 0.5f, 0.25f));
                         chest.addComponent<Rigidbody>().setMass(20.0f);
                         o.addComponent<BodyRemover>().setEnabled(false);
                         o.runtime().endBuild();
                       }});
  for (bool withCopy : {true, false}) {
    GameObject& lone = rt().createObject("Lone");
    lone.transform().setPosition({3.0f, 0.0f, 0.0f});
    rt().beginBuild();
    GameObject& chest = rt().createObject("Chest", &lone.transform());
    // An off-centre, tilted pose: a copy that took over only the root's position would not match
    // it.
    chest.transform().setLocalPosition({0.1f, 1.3f, 0.05f});
    chest.transform().setLocalEulerAngles({20.0f, 30.0f, 0.0f});
    chest.addComponent<BoxCollider>(Vec3(0.4f, 0.5f, 0.25f));
    chest.addComponent<Rigidbody>().setKinematic(true);
    NpcAgent& agent = lone.addComponent<NpcAgent>();
    CharacterDamage& damage = lone.addComponent<CharacterDamage>();
    // This soldier isn't made by buildSoldier, so the link from damage to agent is set by hand.
    damage.AIComponent = agent;
    damage.removeBody = true;
    damage.bodyStayTime = 3.0f;
    if (withCopy) damage.deadReplacement = "test_dead_body";
    rt().endBuild();
    frames(1);
    ASSERT_EQ(damage.bodies.size(), 1u);
    // Read before the hit, because the soldier himself is destroyed by the next frame.
    const Vec3 chestAt = chest.transform().position();
    const Quat chestTurn = chest.transform().rotation();

    Ref<GameObject> soldierRef(lone);
    // 60 x 2 = 120 is more than his 100 points, so one hit is enough.
    damage.ApplyDamage(60, axis::kForward, Vec3(3.0f, 1.5f, -10.0f), player.weapon, true, false,
                       nullptr, 0);
    EXPECT_EQ(GameManager::soldier_killed, 0);
    EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 0);
    if (withCopy) {
      ASSERT_TRUE(damage.dead);
      GameObject& copy = *damage.dead;
      Transform* copyChest = copy.transform().find("Chest");
      ASSERT_NE(copyChest, nullptr);
      EXPECT_NEAR(glm::distance(copyChest->position(), chestAt), 0.0f, 1e-4f);
      // A quaternion and its negative describe the same rotation, so the absolute dot product is
      // compared; 1 means the two turns are equal.
      EXPECT_NEAR(std::abs(glm::dot(copyChest->rotation(), chestTurn)), 1.0f, 1e-4f);
      auto* remover = copy.getComponent<BodyRemover>();
      EXPECT_TRUE(remover->enabled());
      EXPECT_FLOAT_EQ(remover->bodyStayTime, 3.0f);
    } else {
      EXPECT_FALSE(damage.dead);
    }
    frames(1);
    EXPECT_FALSE(soldierRef) << "the soldier himself is gone";
  }
}

TEST_F(SoldierDamageTest, ACompanionsDeathGoesToTheStarterAndFriendlyHitsAreIgnored) {
  GameObject& ally = soldier({0.0f, 0.0f, 0.0f}, SoldierSide::Ally);
  GameObject& otherAlly = soldier({2.0f, 0.0f, 0.0f}, SoldierSide::Ally);
  GameObject& enemy = soldier({0.0f, 0.0f, 40.0f});
  frames(1);
  CharacterDamage& damage = damageOf(ally);
  ASSERT_TRUE(damage.IsCompanion);

  // Either of these two hits would kill him if it counted, one from the player and one from a
  // fellow ally.
  shoot(ally, rig::kHead, 100);
  damage.ApplyDamage(100, axis::kForward, otherAlly.transform().position(), otherAlly, false, false,
                     nullptr, 0);
  EXPECT_FLOAT_EQ(damage.hitPoints, 100.0f);

  damage.ApplyDamage(60, -axis::kForward, enemy.transform().position(), enemy, false, false,
                     nullptr, 0);
  EXPECT_TRUE(damage.isDead());
  // A companion's death raises player_killed and neither of the counts for enemy kills.
  EXPECT_EQ(GameManager::player_killed, 1);
  EXPECT_EQ(GameManager::soldier_killed, 0);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 0);
}

TEST_F(SoldierDamageTest, AKitBlastKillsASoldierOnceAndCreditsThePlayersGrenade) {
  GameObject& s = soldier({0.0f, 0.0f, 0.0f});
  frames(1);
  const Vec3 centre(0.8f, 0.3f, 0.0f);
  // Passing the player's root as the source is what credits him with the kill.
  BlastResult first = applyBlast(rt(), centre, 6.0f, 200.0f, 12.0f, player.root);
  EXPECT_GE(first.targets, 1);
  EXPECT_TRUE(damageOf(s).isDead());
  EXPECT_TRUE(damageOf(s).explosionCheck);
  EXPECT_EQ(GameManager::soldier_killed, 1);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 1);
  EXPECT_EQ(GameManager::head_shot_count, 0);
  // By now the ragdoll's bodies are loose, so the second blast meets a dead man with moving parts
  // and must not count him again.
  frames(3);
  applyBlast(rt(), centre, 6.0f, 200.0f, 12.0f, nullptr);
  EXPECT_EQ(GameManager::soldier_killed, 1);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 1);
}

TEST_F(SoldierDamageTest, UnusableHitsAreIgnoredAndPartsWithoutASoldierTakeNothing) {
  GameObject& s = soldier({0.0f, 0.0f, 0.0f});
  frames(1);
  CharacterDamage& damage = damageOf(s);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN or infinity would spoil the hit points for good, and a negative value, if subtracted,
  // would heal him.
  for (float bad : {nan, inf, -inf, -30.0f}) {
    damage.ApplyDamage(bad, axis::kForward, Vec3(0.0f), player.weapon, true, false, nullptr, 0);
    EXPECT_FLOAT_EQ(damage.hitPoints, 100.0f) << bad;
  }
  EXPECT_EQ(GameManager::soldier_killed, 0);

  // A part cut off from its soldier ignores the round.
  LocationDamage& head = zone(s, rig::kHead);
  // Without this link the part has nobody to pass the damage to, so a round of 100 to the head
  // leaves the soldier at full points.
  head.AIComponent.reset();
  shoot(s, rig::kHead, 100);
  EXPECT_FLOAT_EQ(damage.hitPoints, 100.0f);

  // A lethal hit with a broken direction still kills, and the push stays finite.
  damage.ApplyDamage(80, Vec3(nan), Vec3(inf), player.weapon, true, false,
                     node(s, rig::kChest).getComponent<Rigidbody>(), 0);
  EXPECT_TRUE(damage.isDead());
  EXPECT_EQ(GameManager::soldier_killed, 1);
  // The bodies come loose one frame after death, so it takes a few frames for a non-finite push to
  // show in the chest's position.
  frames(5);
  Vec3 chest = node(s, rig::kChest).transform().position();
  EXPECT_TRUE(std::isfinite(chest.x) && std::isfinite(chest.y) && std::isfinite(chest.z));
}

TEST_F(SoldierDamageTest, TheAnimatorStopsByNameAndFreshPartsAreKinematic) {
  GameObject& s = soldier({0.0f, 0.0f, 0.0f});
  frames(1);
  Animator& animator = *agentOf(s).animator;
  // While he lives the animation drives the parts, so their bodies stay kinematic until death
  // frees them.
  for (const auto& b : damageOf(s).bodies) EXPECT_TRUE(b->isKinematic());
  EXPECT_FALSE(node(s, rig::kHead).getComponent<Rigidbody>()->interpolate());
  EXPECT_TRUE(animator.enabled());
  // The return value is the number of receivers: exactly one component answers to this name.
  EXPECT_EQ(s.sendMessage(msg::combat::DisableAnimator), 1);
  EXPECT_FALSE(animator.enabled());
  EXPECT_TRUE(agentOf(s).enabled()) << "only the animation stops";
}

}  // namespace
}  // namespace rl::test
