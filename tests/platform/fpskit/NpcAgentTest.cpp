/*
 * Puts soldiers through running frames and checks what their agents decide: when one sees, turns,
 * fires, hunts, looks about or falls silent. The tests stand up actors, set the agent's public
 * switches, let time pass and read the outcome from the agent, its shooter and the player's body.
 * The agent acts during frames, so a changed switch needs at least one frame before its effect is
 * checked. The last two tests follow soldiers through a roster and a spawn source, which must drop
 * a soldier who turns to a ragdoll.
 */
#include "NpcFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/NpcSpawnSource.h"

namespace rl::test {
namespace {

class NpcAgentTest : public NpcFixture {};

TEST_F(NpcAgentTest, FiresOnlyWhenAllowedToAttack) {
  PlayerBody& player = makePlayer({0, 0, 15});
  NpcAgent& soldier = makeSoldier("Soldier", {0, 0, 0});
  // Sight and permission are separate: after three seconds in plain view he sees the player, yet
  // the count is still exactly 0.
  seconds(3.0);
  EXPECT_TRUE(soldier.canSeeTarget());
  EXPECT_FALSE(soldier.attacking());
  EXPECT_EQ(soldier.shooter->shotsFired(), 0);
  EXPECT_FLOAT_EQ(player.hitPoints, 100.0f);

  soldier.allowAttack = true;
  seconds(4.0);
  EXPECT_TRUE(soldier.attacking());
  EXPECT_GE(soldier.shooter->shotsFired(), 4);
  EXPECT_GT(soldier.shooter->playerHits(), 0);
  EXPECT_LT(player.hitPoints, 100.0f);

  soldier.allowAttack = false;
  frames(1);
  // The count is read one frame after the switch, so a shot from that frame still belongs to the
  // allowed time. The 3 s that follow outlast a pause between bursts, so an unchanged count means
  // he stopped.
  int fired = soldier.shooter->shotsFired();
  seconds(3.0);
  EXPECT_FALSE(soldier.attacking());
  EXPECT_EQ(soldier.shooter->shotsFired(), fired);
}

TEST_F(NpcAgentTest, TurnsToThePlayerBeforeFiring) {
  makePlayer({15, 0, 0});  // off to his right
  NpcAgent& soldier = makeSoldier("Soldier", {0, 0, 0});
  soldier.allowAttack = true;
  frames(3);
  EXPECT_EQ(soldier.shooter->shotsFired(), 0);  // still turning
  seconds(2.0);
  // Yaw 0 faces +z, so a player on +x stands at yaw 90. The margin is the agent's own
  // aimTolerance, not a figure of the test's.
  EXPECT_NEAR(soldier.transform().eulerAngles().y, 90.0f, soldier.aimTolerance);
  EXPECT_GT(soldier.shooter->shotsFired(), 0);
}

TEST_F(NpcAgentTest, PlayerDiedStopsTheFight) {
  makePlayer({0, 0, 12});
  NpcAgent& soldier = makeSoldier("Soldier", {0, 0, 0});
  soldier.allowAttack = true;
  seconds(2.0);
  // Had he never fired, the silence checked below would prove nothing, so the test ends here in
  // that case.
  ASSERT_GT(soldier.shooter->shotsFired(), 0);
  soldier.playerDied = true;
  frames(1);
  int fired = soldier.shooter->shotsFired();
  seconds(3.0);
  EXPECT_FALSE(soldier.attacking());
  EXPECT_EQ(soldier.shooter->shotsFired(), fired);
}

TEST_F(NpcAgentTest, NoticesADeadPlayerByHimself) {
  PlayerBody& player = makePlayer({0, 0, 10});
  NpcAgent& soldier = makeSoldier("Soldier", {0, 0, 0});
  soldier.allowAttack = true;
  frames(2);
  // 1000 is more than his 100 hit points and no armour, so one hit kills. The test leaves
  // playerDied alone: the agent must set it from the body's state within two frames.
  player.ApplyDamage(1000.0f, soldier.transform().position());
  ASSERT_TRUE(player.isDead());
  frames(2);
  EXPECT_TRUE(soldier.playerDied);
  EXPECT_FALSE(soldier.attacking());
}

TEST_F(NpcAgentTest, AWallHidesThePlayer) {
  PlayerBody& player = makePlayer({0, 0, 15});
  // The wall covers x -3 to 3, y 0 to 4 and z 6.75 to 7.25, which cuts the line from the soldier
  // at z = 0 to the player at z = 15 well above the muzzle's 1.45 m.
  wall({0, 2, 7}, {6, 4, 0.5f});
  NpcAgent& soldier = makeSoldier("Soldier", {0, 0, 0});
  soldier.allowAttack = true;
  seconds(3.0);
  EXPECT_FALSE(soldier.canSeeTarget());
  EXPECT_FALSE(soldier.attacking());
  EXPECT_EQ(soldier.shooter->shotsFired(), 0);
  EXPECT_FLOAT_EQ(player.hitPoints, 100.0f);
}

TEST_F(NpcAgentTest, HuntingWalksToThePlayerAroundAWall) {
  makePlayer({0, 0, 14});
  wall({0, 1.5f, 7}, {8, 3, 0.5f});
  // The mesh is built from the static colliders present now, so the wall has to stand already or
  // the path would lead straight through it.
  buildNavMesh();
  NpcAgent& soldier = makeSoldier("Hunter", {0, 0, 0}, true);
  seconds(1.0);
  EXPECT_FALSE(soldier.hunting);
  EXPECT_LT(glm::distance(soldier.transform().position(), Vec3(0, 0, 0)), 0.3f);

  soldier.huntPlayer = true;
  float nearest = 1e9f;
  bool walked = false;
  // He gets at most 30 s at 60 frames a second; the loop ends early once he is within half a metre
  // of his stop distance.
  for (int i = 0; i < 30 * 60 && nearest > soldier.huntStopDistance + 0.5f; ++i) {
    frames(1);
    Vec3 p = soldier.transform().position();
    // Measured on the ground plane, because the player's root is 0.9 m up and that height would
    // lengthen the distance.
    nearest = glm::distance(Vec2(p.x, p.z), Vec2(0, 14));
    if (soldier.hunting && glm::length(soldier.navAgent->velocity()) > 1.0f) walked = true;
    // The wall spans x -4 to 4 around z = 7, so a root within 0.3 m of that plane and between
    // those ends is inside it or pressed against it.
    EXPECT_FALSE(std::fabs(p.z - 7) < 0.3f && std::fabs(p.x) < 4.0f) << "walked through the wall";
  }
  EXPECT_TRUE(walked);
  EXPECT_LE(nearest, soldier.huntStopDistance + 0.5f);

  soldier.huntPlayer = false;
  frames(2);
  EXPECT_FALSE(soldier.hunting);
}

TEST_F(NpcAgentTest, ReportsThePlayerBehindHim) {
  makePlayer({0, 0, -5});
  NpcAgent& soldier = makeSoldier("Soldier", {0, 0, 0});
  frames(2);
  EXPECT_TRUE(soldier.playerIsBehind());
  soldier.transform().setEulerAngles({0, 180, 0});
  frames(2);
  EXPECT_FALSE(soldier.playerIsBehind());
}

TEST_F(NpcAgentTest, AHitTurnsHimToTheAttacker) {
  NpcAgent& soldier = makeSoldier("Soldier", {0, 0, 0});
  frames(2);
  soldier.reactToHit({-10, 1, 0});
  // Compared before another frame runs, while the clock still shows the moment of the hit.
  EXPECT_NEAR(soldier.attackedTime, static_cast<float>(rt().time().time()), 1e-4f);
  seconds(2.0);
  // The hit came from -x, which is yaw 270. No player exists here, so the attack point alone makes
  // him turn.
  EXPECT_NEAR(soldier.transform().eulerAngles().y, 270.0f, 2.0f);
}

TEST_F(NpcAgentTest, IdleGlancesStayNearHisPost) {
  NpcAgent& soldier = makeSoldier("Sentry", {2, 0, 3});
  soldier.transform().setEulerAngles({0, 30, 0});
  float widest = 0.0f;
  for (int i = 0; i < 20 * 60; ++i) {
    frames(1);
    // The difference goes through deltaAngle because headings wrap: from 30 to 350 is a swing of
    // 40 degrees, not 320.
    widest = std::max(widest, std::fabs(deltaAngle(30.0f, soldier.transform().eulerAngles().y)));
  }
  EXPECT_GT(widest, 2.0f);  // he looks about...
  EXPECT_LE(widest, soldier.idleLookAngle + 0.5f);  // ...without leaving his sector
  EXPECT_EQ(soldier.transform().position(), Vec3(2, 0, 3));
  EXPECT_EQ(soldier.shooter->shotsFired(), 0);
}

TEST_F(NpcAgentTest, RosterTracksLiveSoldiers) {
  GameObject& manager = rt().createObject("Roster");
  NpcRoster& roster = manager.addComponent<NpcRoster>();
  NpcAgent& a = makeSoldier("A", {0, 0, 0});
  NpcAgent& b = makeSoldier("B", {3, 0, 0});
  NpcAgent& c = makeSoldier("C", {6, 0, 0});
  frames(1);
  EXPECT_EQ(roster.liveCount(), 3u);
  EXPECT_FALSE(roster.registerAgent(a));  // no duplicates

  rt().destroy(b.gameObject());
  frames(1);
  // The comparison includes order: removing the middle soldier must leave the other two as they
  // were.
  EXPECT_EQ(roster.liveAgents(), (std::vector<NpcAgent*>{&a, &c}));

  // No frame runs before the checks, so the switch to a ragdoll must disable the agent and take
  // him off the roster within the call. Unregistering him again then finds nothing and returns
  // false.
  c.switchToRagdoll();
  EXPECT_FALSE(c.enabled());
  EXPECT_EQ(roster.liveAgents(), std::vector<NpcAgent*>{&a});
  EXPECT_FALSE(roster.unregisterAgent(c));
}

TEST_F(NpcAgentTest, SpawnSourceKeepsItsOwnSoldiers) {
  rt().registerPrefab({"grunt", [](GameObject& root) {
                         root.addComponent<NpcShooter>();
                         root.addComponent<NpcAgent>();
                       }});
  // A prefab that builds without an agent, for the last failure case below.
  rt().registerPrefab({"crate", [](GameObject&) {}});
  GameObject& rosterObject = rt().createObject("Roster");
  NpcRoster& roster = rosterObject.addComponent<NpcRoster>();
  GameObject& gate = rt().createObject("Gate");
  gate.transform().setPosition({5, 0, 5});
  NpcSpawnSource& source = gate.addComponent<NpcSpawnSource>();
  source.prefabName = "grunt";
  source.maxAlive = 2;
  NpcAgent* first = source.spawn();
  NpcAgent* second = source.spawn(Vec3(8, 0, 8));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(source.spawn(), nullptr);  // at the limit
  EXPECT_TRUE(first->spawned);
  EXPECT_EQ(first->spawner.get(), &source);
  EXPECT_EQ(first->transform().position(), Vec3(5, 0, 5));
  EXPECT_EQ(second->transform().position(), Vec3(8, 0, 8));
  frames(1);
  EXPECT_EQ(roster.liveCount(), 2u);

  first->switchToRagdoll();
  EXPECT_EQ(source.spawnedAgents(), std::vector<NpcAgent*>{second});
  EXPECT_EQ(roster.liveAgents(), std::vector<NpcAgent*>{second});
  EXPECT_NE(source.spawn(), nullptr);  // room again

  log::Capture capture;
  // Two soldiers are still alive, yet a maximum of 0 does not stop the call: the source goes on to
  // the prefab and logs why that failed.
  source.maxAlive = 0;
  source.prefabName = "nothing";
  EXPECT_EQ(source.spawn(), nullptr);
  source.prefabName = "crate";
  EXPECT_EQ(source.spawn(), nullptr);
  EXPECT_TRUE(capture.contains("nothing"));
  EXPECT_TRUE(capture.contains("no NpcAgent"));
}

}  // namespace
}  // namespace rl::test
