/*
 * Fires arrows and throws grenades from an object pool, then checks flight, impact, damage and the
 * return to the pool. The fixture registers both prefabs and keeps their entry numbers, which
 * spawning and the in-use counts need. Helpers spawn a projectile and hand back its component,
 * while recorders placed as targets keep each hit they take. Timed behaviour is checked shortly
 * before and shortly after it is due.
 */
#include "KitFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ArrowProjectile.h"
#include "platform/fpskit/BreakableProp.h"
#include "platform/fpskit/GrenadeProjectile.h"
#include "platform/fpskit/KitPrefabs.h"
#include "platform/fpskit/ObjectPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <limits>

namespace rl::test {
namespace {

class ProjectileTest : public KitFixture {
 protected:
  ProjectileTest() {
    pool = &rt().createObject("Pool").addComponent<ObjectPool>();
    arrows = pool->addEntry(kitprefabs::arrow(), 3);
    grenades = pool->addEntry(kitprefabs::grenade(), 2);
  }
  // An arrow loosed from `from` along +z at `speed`, as the weapon sets one up.
  ArrowProjectile& loose(const Vec3& from, float speed, float bonus = 0.0f, float delay = 0.0f,
                         GameObject* shooter = nullptr) {
    // Order matters: the spawned arrow is set up first, then pushed. Its entry number is passed
    // along so that it can be handed back to the right pool entry.
    GameObject* o = pool->spawn(arrows, from, kIdentityRotation);
    auto& arrow = *o->getComponent<ArrowProjectile>();
    arrow.initialise(bonus, 1.0f, arrows, delay, shooter);
    auto* body = o->getComponent<Rigidbody>();
    // A pooled body may carry speed from an earlier flight, so it starts from rest. The impulse is
    // speed times mass, and dividing by the mass again gives exactly the wanted speed.
    body->setVelocity(Vec3(0.0f));
    body->addForce(Vec3(0, 0, speed * body->mass()), ForceMode::Impulse);
    return arrow;
  }
  // Leaves out initialise, so the grenade runs on its own fuse unless the test sets one.
  GrenadeProjectile& toss(const Vec3& at) {
    GameObject* o = pool->spawn(grenades, at, kIdentityRotation);
    return *o->getComponent<GrenadeProjectile>();
  }
  ObjectPool* pool = nullptr;
  int arrows = 0, grenades = 0;
};

TEST_F(ProjectileTest, AGrenadeExplodesWhenItsFuseRunsOutAndGoesBackToThePool) {
  struct Case {
    float fuse;  // < 0: no set-up, the grenade's own fuse (2 s)
    float expected;
  };
  for (Case c : {Case{0.5f, 0.5f}, Case{1.2f, 1.2f}, Case{-1.0f, 2.0f}}) {
    HitRecorder& soldier = target("Soldier", {3, 0.2f, 0});
    GrenadeProjectile& g = toss({0, 0.5f, 0});
    if (c.fuse >= 0.0f) g.initialise(c.fuse, nullptr);
    // Stops 0.05 s short of the fuse, then runs 0.1 s: a 0.5 s fuse is looked at after 0.45 s and
    // 0.55 s.
    seconds(c.expected - 0.05);
    EXPECT_FALSE(g.exploded()) << "fuse " << c.expected;
    EXPECT_TRUE(soldier.hits.empty()) << "fuse " << c.expected;
    seconds(0.1);
    EXPECT_TRUE(g.exploded()) << "fuse " << c.expected;
    ASSERT_EQ(soldier.hits.size(), 1u) << "fuse " << c.expected;
    EXPECT_TRUE(soldier.hits[0].isExplosion);
    // An exploded grenade is switched off and no longer counted as in use, not destroyed.
    EXPECT_FALSE(g.gameObject().activeInHierarchy());
    EXPECT_EQ(pool->inUse(grenades), 0);
    // The next pass puts its own soldier on the same spot, so this one is removed first.
    rt().destroy(soldier.gameObject());
    frames(1);
  }
}

TEST_F(ProjectileTest, AThrownGrenadeBouncesAndCreditsItsThrower) {
  PlayerBody& body = player({-20, 0, 0});
  HitRecorder& soldier = target("Soldier", {6, 0.2f, 0});
  GrenadeProjectile& g = toss({0, 1.5f, 0});
  g.initialise(1.5f, &body.gameObject());
  g.getComponent<Rigidbody>()->addForce({2.0f, 1.0f, 0.0f}, ForceMode::Impulse);  // 5 m/s, 2.5 up
  // Still inside the 1.5 s fuse, so the flight can be checked before the blast; the second wait
  // passes it.
  seconds(0.8);
  EXPECT_GT(g.transform().position().x, 2.0f) << "it flew";
  EXPECT_GT(g.transform().position().y, 0.0f) << "and rests on the ground, not under it";
  seconds(0.8);
  ASSERT_EQ(soldier.hits.size(), 1u);
  EXPECT_TRUE(soldier.hits[0].fromPlayer);
  EXPECT_EQ(soldier.hits[0].attacker.get(), &body.gameObject());
}

TEST_F(ProjectileTest, AnUnusableFuseIsLoggedAndTheGrenadesOwnIsUsed) {
  log::Capture capture;
  GrenadeProjectile& g = toss({0, 0.5f, 0});
  // NaN fails every ordered comparison, so a plain test for a negative fuse would let it through.
  g.initialise(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(g.timeLeft(), g.fuse);
  EXPECT_TRUE(capture.contains("fuse"));
}

TEST_F(ProjectileTest, AnArrowSticksInWhatItHitsDamagesItAndRidesAlong) {
  PlayerBody& body = player({0, 0, -3});
  HitRecorder& soldier = target("Soldier", {0, 1.0f, 6}, 2);
  ArrowProjectile& arrow = loose({0, 1.2f, 0}, 40.0f, 15.0f, 0.0f, &body.gameObject());
  seconds(0.6);
  ASSERT_TRUE(arrow.stuck());
  ASSERT_EQ(soldier.hits.size(), 1u) << "one hit";
  const KitDamage& hit = soldier.hits[0];
  EXPECT_FLOAT_EQ(hit.damage, arrow.damage + 15.0f);
  EXPECT_FALSE(hit.isExplosion);
  EXPECT_TRUE(hit.fromPlayer);
  EXPECT_NE(hit.collider, nullptr);
  // The direction is that of the arrow's flight, along +z, and not one pointing back at the
  // shooter.
  EXPECT_GT(hit.direction.z, 0.95f);
  // Its tip is in the box's front face (z = 5.85), a little way in.
  Vec3 tip = arrow.transform().position() + arrow.transform().forward() * arrow.tipOffset;
  EXPECT_NEAR(tip.z, 5.85f + arrow.penetration, 0.05f);

  GameObject* struck = arrow.stuckIn().get();
  ASSERT_NE(struck, nullptr);
  Vec3 offset = arrow.transform().position() - struck->transform().position();
  soldier.transform().setPosition({5, 1.0f, 6});
  // No frame runs between the move and this check, so the arrow must be carried with the struck
  // object, not catch up in a later update.
  EXPECT_NEAR(glm::length(arrow.transform().position() - struck->transform().position() - offset),
              0.0f, 1e-3f);
  seconds(1.0);
  EXPECT_TRUE(arrow.stuck()) << "no falling out";
  EXPECT_EQ(soldier.hits.size(), 1u);

  // A dead soldier's arrows come loose and fall.
  arrow.release();
  // Release also retags the arrow as usable.
  EXPECT_TRUE(arrow.gameObject().compareTag("Usable"));
  float y = arrow.transform().position().y;
  seconds(1.0);
  EXPECT_LT(arrow.transform().position().y, y - 0.3f);
  EXPECT_GT(arrow.transform().position().y, -0.2f) << "it lands on the ground";
}

TEST_F(ProjectileTest, AFastArrowDoesNotPassThroughAThinWall) {
  // At 150 m/s the arrow covers 2.5 m in a 1/60 s frame, far more than the 3 cm plate, so checking
  // only for overlap at each frame's end would miss it.
  GameObject& plate = wall("Plate", {0, 1.2f, 30}, {2, 2, 0.03f});
  ArrowProjectile& arrow = loose({0, 1.2f, 0}, 150.0f);
  seconds(0.5);
  ASSERT_TRUE(arrow.stuck());
  EXPECT_EQ(arrow.stuckIn().get(), &plate);
  EXPECT_LT(arrow.transform().position().z, 30.0f);
}

TEST_F(ProjectileTest, AnArrowThatBreaksWhatItHitsDropsAndGoesBackAfterItsTime) {
  GameObject& crate = rt().instantiate(kitprefabs::crate(), {0, 0.4f, 8}, kIdentityRotation);
  ArrowProjectile& arrow = loose({0, 0.4f, 0}, 40.0f);
  // The time counts for an arrow that fell loose as well as for a stuck one. The crate is 8 m off,
  // reached in about 0.2 s, so the arrow is due back by roughly 3.2 s and is looked at after 3.5
  // s.
  arrow.stuckLifetime = 3.0f;
  seconds(0.5);
  EXPECT_TRUE(crate.getComponent<BreakableProp>()->broken()) << "40 damage against 15 hit points";
  EXPECT_FALSE(arrow.stuck());
  EXPECT_EQ(arrow.stuckIn().get(), nullptr);
  EXPECT_TRUE(arrow.gameObject().compareTag("Usable"));
  seconds(3.0);
  EXPECT_FALSE(arrow.gameObject().activeInHierarchy());
  EXPECT_EQ(pool->inUse(arrows), 0);
}

TEST_F(ProjectileTest, AnArrowStaysHiddenForItsVisibilityDelay) {
  ArrowProjectile& arrow = loose({0, 1.2f, 0}, 20.0f, 0.0f, 0.2f);
  auto* renderer = arrow.getComponent<MeshRenderer>();
  EXPECT_FALSE(renderer->enabled());
  // The delay is 0.2 s: still hidden at 0.15 s, shown at 0.25 s.
  seconds(0.15);
  EXPECT_FALSE(arrow.visible());
  seconds(0.1);
  EXPECT_TRUE(arrow.visible());
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(ProjectileTest, AnArrowThatMeetsNothingGoesBackAfterItsFlightTime) {
  // High and slow enough to meet nothing, not even the ground, before the flight time is over.
  ArrowProjectile& arrow = loose({0, 50.0f, 0}, 5.0f);
  arrow.maxFlightTime = 1.0f;
  seconds(0.9);
  EXPECT_TRUE(arrow.flying());
  seconds(0.2);
  EXPECT_FALSE(arrow.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace rl::test
