#include "NpcFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/fpskit/NpcRoster.h"

namespace rl::test {
namespace {

class NpcShooterTest : public NpcFixture {
 protected:
  // Share of `shots` aimed at the player's head from `distance` metres that hit him.
  float hitShare(NpcShooter& gun, const PlayerBody& player, float distance, int shots) {
    gun.transform().setPosition({0, 0, -distance});
    gun.muzzle->setPosition({0, 1.5f, -distance + 0.6f});
    int before = gun.playerHits();
    Vec3 head = player.transform().position() + Vec3(0, 0.5f, 0);
    for (int i = 0; i < shots; ++i) gun.fireShot(head);
    return static_cast<float>(gun.playerHits() - before) / shots;
  }
};

TEST_F(NpcShooterTest, AccuracyFallsWithDistance) {
  PlayerBody& player = makePlayer({0, 0, 0}, 0.0f, 1.0e6f);
  NpcShooter& gun = *makeSoldier("Shooter", {0, 0, -10}).shooter;
  frames(1);
  float near = hitShare(gun, player, 8.0f, 400);
  float middle = hitShare(gun, player, 30.0f, 400);
  float far = hitShare(gun, player, 70.0f, 400);
  EXPECT_GT(near, 0.8f);
  EXPECT_GT(near, middle + 0.15f);
  EXPECT_GT(middle, far + 0.1f);
  EXPECT_GT(far, 0.0f);  // still a threat at range
  EXPECT_EQ(gun.shotsFired(), 1200);
  EXPECT_LT(player.hitPoints, 1.0e6f);
}

TEST_F(NpcShooterTest, AimSettlesWhileThePlayerStaysExposed) {
  PlayerBody& player = makePlayer({0, 0, 0}, 0.0f, 1.0e6f);
  NpcAgent& soldier = makeSoldier("Shooter", {0, 0, -40});
  soldier.setEnabled(false);  // the test holds the aim itself
  NpcShooter& gun = *soldier.shooter;
  frames(1);
  float fresh = gun.spreadDegrees(40.0f);
  float freshShare = hitShare(gun, player, 40.0f, 400);
  Vec3 head = player.transform().position() + Vec3(0, 0.5f, 0);
  for (int i = 0; i < 300; ++i) {  // 5 s in view, not firing
    gun.setTarget(head, true);
    frames(1);
  }
  EXPECT_NEAR(gun.exposedTime(), 5.0f, 0.05f);
  EXPECT_NEAR(gun.spreadDegrees(40.0f), fresh * gun.exposedSpreadFactor, 1e-4f);
  EXPECT_GT(hitShare(gun, player, 40.0f, 400), freshShare + 0.15f);

  gun.setTarget(head, false);  // ducked behind cover: starts over
  frames(1);
  EXPECT_FLOAT_EQ(gun.exposedTime(), 0.0f);
  EXPECT_FLOAT_EQ(gun.spreadDegrees(40.0f), fresh);
}

TEST_F(NpcShooterTest, OnlyThePlayersLayersTakeDamage) {
  PlayerBody& player = makePlayer({0, 0, 0}, 0.0f, 100.0f);
  NpcShooter& gun = *makeSoldier("Shooter", {0, 0, -5}).shooter;
  gun.baseSpread = gun.spreadPerMetre = 0.0f;
  frames(1);
  Vec3 head = player.transform().position() + Vec3(0, 0.5f, 0);
  EXPECT_TRUE(gun.fireShot(head).hitPlayer);
  EXPECT_FLOAT_EQ(player.hitPoints, 100.0f - gun.damage);

  player.gameObject().setLayer(0);
  frames(1);
  NpcShooter::Shot shot = gun.fireShot(head);
  EXPECT_TRUE(shot.hitSomething);
  EXPECT_FALSE(shot.hitPlayer);
  EXPECT_FLOAT_EQ(player.hitPoints, 100.0f - gun.damage);

  player.gameObject().setLayer(NpcShooter::kPlayerLeanLayer);
  frames(1);
  EXPECT_TRUE(gun.fireShot(head).hitPlayer);
  EXPECT_FLOAT_EQ(player.hitPoints, 100.0f - 2 * gun.damage);
}

TEST_F(NpcShooterTest, FiresInBurstsWithFlashAndSound) {
  makePlayer({0, 0, 0}, 0.0f, 1.0e6f);
  NpcAgent& soldier = makeSoldier("Shooter", {0, 0, -15});
  NpcShooter& gun = *soldier.shooter;
  GameObject& flash = rt().createObject("Flash", gun.muzzle.get());
  gun.muzzleFlash = flash;
  soldier.allowAttack = true;
  frames(1);
  EXPECT_FALSE(flash.activeSelf());
  bool flashSeen = false;
  for (int i = 0; i < 600; ++i) {
    frames(1);
    flashSeen |= flash.activeSelf();
  }
  EXPECT_TRUE(flashSeen);
  // Bursts of 2-4 shots 0.14 s apart with 1-1.9 s pauses: about 1.5 to 3.5 shots a second.
  EXPECT_GE(gun.shotsFired(), 15);
  EXPECT_LE(gun.shotsFired(), 35);
  ASSERT_TRUE(gun.shotClip);
  EXPECT_GT(gun.shotClip->length(), 0.1);

  gun.setEnabled(false);
  EXPECT_FALSE(flash.activeSelf());
}


// He takes aim before the first shot of an engagement: none sooner than three quarters of
// his reaction time, one by a quarter more than it.
TEST_F(NpcShooterTest, TheFirstShotWaitsForTheReactionTime) {
  makePlayer({0, 0, 0}, 0.0f, 1.0e6f);
  for (float reaction : {0.0f, 1.0f, 3.0f}) {
    NpcAgent& soldier = makeSoldier("Shooter", {0, 0, -20});
    soldier.transform().setEulerAngles({0, 0, 0});
    soldier.shooter->reactionTime = reaction;
    soldier.allowAttack = true;
    frames(2);  // he sees the player on his first sight check
    int tick = 0;
    while (soldier.shooter->shotsFired() == 0 && tick < 600) {
      frames(1);
      ++tick;
    }
    float waited = tick / 60.0f;
    EXPECT_GE(waited, reaction * 0.75f - 0.1f) << "reaction " << reaction;
    EXPECT_LE(waited, reaction * 1.25f + 0.3f) << "reaction " << reaction;
    rt().destroy(soldier.gameObject());
    frames(1);
  }
}

// A roster that rations the fire lets no more soldiers than it allows shoot bursts at
// once, and each of them gets his turn; unrationed, the bursts overlap.
TEST_F(NpcShooterTest, TheRosterRationsTheBursts) {
  makePlayer({0, 0, 0}, 0.0f, 1.0e6f);
  NpcRoster& roster = rt().createObject("Roster").addComponent<NpcRoster>();
  std::vector<NpcAgent*> squad;
  for (int i = 0; i < 4; ++i) {
    squad.push_back(&makeSoldier("Shooter" + std::to_string(i), {-6.0f + 4.0f * i, 0, -25}));
    squad.back()->shooter->reactionTime = 0.1f;
    squad.back()->allowAttack = true;
  }
  for (int limit : {0, 1, 2}) {
    roster.maxFiring = limit;
    std::vector<int> before;
    for (NpcAgent* a : squad) before.push_back(a->shooter->shotsFired());
    std::size_t most = 0;
    for (int i = 0; i < 60 * 20; ++i) {
      frames(1);
      most = std::max(most, roster.firingCount());
    }
    if (limit > 0) EXPECT_EQ(most, static_cast<std::size_t>(limit)) << "limit " << limit;
    else EXPECT_GE(most, 2u) << "four soldiers unrationed never fired together";
    for (std::size_t k = 0; k < squad.size(); ++k)
      EXPECT_GT(squad[k]->shooter->shotsFired(), before[k]) << "soldier " << k << " never got a turn, limit " << limit;
  }
  // A soldier taken away mid-burst gives his turn back.
  roster.maxFiring = 1;
  frames(1);
  for (NpcAgent* a : squad) a->shooter->setEnabled(false);
  squad[0]->shooter->setEnabled(true);
  int shots = squad[0]->shooter->shotsFired();
  seconds(5.0);
  EXPECT_GT(squad[0]->shooter->shotsFired(), shots) << "a turn held by a switched-off soldier was never freed";
}

}  // namespace
}  // namespace rl::test
