/*
 * Exercises blasts and the props that cause or suffer them: barrels, mines, charges, crates and
 * hanging signs. Damage enters through applyBlast, a direct ApplyDamage call or the ApplyDamage
 * message, and the tests read the outcome from hit recorders, rigidbody velocities and the props'
 * own state. Several effects come later than their cause, such as chained barrels, arming and
 * falling, so time has to be stepped between the damage and the check. Rules that recur are one
 * hit per target however many colliders it has, and one explosion per prop.
 */
#include "KitFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/BreakableProp.h"
#include "platform/fpskit/ExplosiveCharge.h"
#include "platform/fpskit/ExplosiveProp.h"
#include "platform/fpskit/FallingProp.h"
#include "platform/fpskit/KitBlast.h"
#include "platform/fpskit/KitPrefabs.h"
#include "platform/fpskit/LandMine.h"
#include "platform/fpskit/Messages.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>
#include <limits>

namespace rl::test {
namespace {

class BlastTest : public KitFixture {
 protected:
  GameObject& crateBody(const Vec3& at, bool kinematic = false) {
    GameObject& o = rt().createObject("Box");
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>(Vec3(0.5f));
    o.addComponent<Rigidbody>().setKinematic(kinematic);
    return o;
  }
  GameObject& place(const Prefab& prefab, const Vec3& at) {
    return rt().instantiate(prefab, at, kIdentityRotation);
  }
};

TEST_F(BlastTest, DamageFallsOffWithDistanceAndEachTargetIsHitOnce) {
  struct Case {
    float distance;
    int parts;
  };
  // With a radius of 7 and a damage of 200 the first three expect about 171.4, 100 and 28.6, and
  // the one at 8 m nothing. Giving 3 and 4 colliders to two of those in reach shows up any
  // counting per collider.
  const Case cases[] = {{1.0f, 3}, {3.5f, 1}, {6.0f, 4}, {8.0f, 1}};
  std::vector<HitRecorder*> targets;
  for (int i = 0; i < 4; ++i) {
    // Quarter turns put the targets on four different sides of the centre, so the direction of
    // each hit is tested as well as its size.
    float angle = i * 1.5707963f;
    Vec3 at(std::cos(angle) * cases[i].distance, 0.2f, std::sin(angle) * cases[i].distance);
    targets.push_back(&target("Soldier" + std::to_string(i), at, cases[i].parts));
  }
  // The thrower stands inside its own blast and is not spared: at 4 m it takes 200 * (1 - 4/7) =
  // 85.7 and keeps about 914.3 of its 1000 points.
  PlayerBody& body = player({0, 0, -4.0f});
  GameObject& thrower = body.gameObject();

  BlastResult r = applyBlast(rt(), {0, 0.2f, 0}, 7.0f, 200.0f, 10.0f, &thrower);
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    if (c.distance >= 7.0f) {
      EXPECT_TRUE(targets[i]->hits.empty()) << "outside the radius";
      continue;
    }
    ASSERT_EQ(targets[i]->hits.size(), 1u)
        << "distance " << c.distance << " with " << c.parts << " colliders";
    const KitDamage& hit = targets[i]->hits[0];
    EXPECT_NEAR(hit.damage, 200.0f * (1.0f - c.distance / 7.0f), 0.5f) << "distance " << c.distance;
    EXPECT_TRUE(hit.isExplosion);
    EXPECT_TRUE(hit.fromPlayer);
    EXPECT_EQ(hit.attacker.get(), &thrower);
    EXPECT_EQ(hit.sourcePosition, Vec3(0, 0.2f, 0));
    // For unit vectors, a dot product above 0.999 means less than about 2.6 degrees apart.
    EXPECT_GT(glm::dot(hit.direction,
                       glm::normalize(targets[i]->transform().position() - Vec3(0, 0.2f, 0))),
              0.999f);
  }
  // The player's capsule and lean zone: one hit, by the nearer of the two.
  EXPECT_NEAR(body.hitPoints, 1000.0f - 200.0f * (1.0f - 4.0f / 7.0f), 0.5f);
  // Three soldiers and the thrower; the soldier at 8 m is not counted.
  EXPECT_EQ(r.targets, 4);
}

TEST_F(BlastTest, LooseBodiesAreThrownOutwardsAndUpKinematicAndFarOnesStay) {
  GameObject& nearBox = crateBody({2, 0.25f, 0});
  GameObject& farBox = crateBody({12, 0.25f, 0});
  GameObject& pinned = crateBody({-2, 0.25f, 0}, true);
  // Lets the boxes come to rest first, so that the speeds read below are due to the blast and not
  // to settling.
  frames(5);
  BlastResult r = applyBlast(rt(), {0, 0.1f, 0}, 6.0f, 0.0f, 15.0f, nullptr);
  EXPECT_EQ(r.targets, 0) << "no damage, only a push";
  Vec3 v = nearBox.getComponent<Rigidbody>()->velocity();
  EXPECT_GT(v.x, 1.0f);
  EXPECT_GT(v.y, 0.0f);
  // The far box is 12 m out with a radius of 6. The small allowance leaves room for leftover
  // motion from resting contact.
  EXPECT_LT(glm::length(farBox.getComponent<Rigidbody>()->velocity()), 0.05f);
  // The pinned box is as close as the thrown one, so only its being kinematic can keep it exactly
  // in place.
  Vec3 before = pinned.transform().position();
  frames(10);
  EXPECT_EQ(pinned.transform().position(), before);
  EXPECT_GT(nearBox.transform().position().x, 2.1f);
}

TEST_F(BlastTest, UnusableBlastsAreLoggedAndDoNothing) {
  // Stands about 1 m from the centre, where a blast that went through would hit it.
  HitRecorder& t = target("T", {1, 0.2f, 0});
  log::Capture capture;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with everything, so a plain test for a radius of zero or less would let it
  // pass.
  applyBlast(rt(), {0, 0, 0}, nan, 100, 10, nullptr);
  applyBlast(rt(), {0, 0, 0}, -2, 100, 10, nullptr);
  applyBlast(rt(), {nan, 0, 0}, 5, 100, 10, nullptr);
  applyBlast(rt(), {0, 0, 0}, 5, std::numeric_limits<float>::infinity(), 10, nullptr);
  EXPECT_TRUE(t.hits.empty());
  EXPECT_TRUE(capture.contains("not usable"));
}

TEST_F(BlastTest, BarrelsChainOneAfterAnotherAndEachExplodesOnce) {
  // Three barrels 4 m apart (within each other's blasts), a fourth far off.
  std::vector<ExplosiveProp*> barrels;
  for (float x : {0.0f, 4.0f, 8.0f, 40.0f})
    barrels.push_back(place(kitprefabs::barrel(), {x, 0.45f, 0}).getComponent<ExplosiveProp>());
  // A witness in reach of every barrel of the row, counting the blasts it takes.
  HitRecorder& witness = target("Witness", {4, 0.2f, 3});
  // Nobody is named as attacker when the barrel is damaged below, since the message carries just
  // an amount; the player is there to be credited.
  PlayerBody& body = player({-30, 0, 0});

  // Damage adds up: 5 leaves 15 of the 20 points, which the 50 that follow exceed.
  barrels[0]->ApplyDamage(5.0f);
  EXPECT_FALSE(barrels[0]->exploded()) << "20 hit points";
  ASSERT_EQ(barrels[0]->gameObject().sendMessage(msg::fpskit::ApplyDamage, 50.0f), 1);
  EXPECT_TRUE(barrels[0]->exploded()) << "a direct hit goes off at once";
  EXPECT_EQ(barrels[0]->attacker.get(), &body.gameObject()) << "the player's shot gets the credit";
  EXPECT_FALSE(barrels[0]->gameObject().activeSelf());
  EXPECT_TRUE(barrels[1]->pending()) << "caught in the blast: goes a moment later";
  EXPECT_EQ(witness.hits.size(), 1u);

  // Long enough for both remaining delays, because the third barrel is set off by the second and
  // not by the first.
  seconds(1.0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(barrels[i]->exploded()) << "barrel " << i;
  EXPECT_FALSE(barrels[3]->exploded());
  EXPECT_EQ(witness.hits.size(), 3u) << "one blast per barrel";
  // The second and third barrels were hit by a blast, not by the player, so the credit has to be
  // handed down the chain.
  for (const KitDamage& h : witness.hits) EXPECT_EQ(h.attacker.get(), &body.gameObject());

  // Further damage, by hand or by blast, changes nothing.
  barrels[0]->ApplyDamage(100.0f);
  barrels[0]->explode();
  // Waits again, because a repeated explosion could also come after a delay.
  seconds(0.5);
  EXPECT_EQ(witness.hits.size(), 3u);
}

TEST_F(BlastTest, AMineGoesOffWhenDamagedOrWhenABodyEntersItAfterArming) {
  // Damage, by call and by message.
  LandMine& shot = *place(kitprefabs::mine(), {-10, 0, 0}).getComponent<LandMine>();
  HitRecorder& nearShot = target("NearShot", {-10, 0.2f, 1.5f});
  // A single point of damage is enough for a mine.
  shot.gameObject().sendMessage(msg::fpskit::ApplyDamage, 1.0f);
  EXPECT_TRUE(shot.exploded());
  EXPECT_EQ(nearShot.hits.size(), 1u);

  // A body falling on it before it is armed does nothing; one lying there once armed does.
  LandMine& early = *place(kitprefabs::mine(), {0, 0, 0}).getComponent<LandMine>();
  // Set after the mine is placed but before any frame is stepped, and it must still take effect.
  early.armDelay = 1.0f;
  HitRecorder& nearEarly = target("NearEarly", {0, 0.2f, 2.0f});
  GameObject& ball = rt().createObject("Ball");
  ball.transform().setPosition({0, 0.5f, 0});
  ball.addComponent<SphereCollider>(0.15f);
  ball.addComponent<Rigidbody>();
  // The ball starts with its underside 0.35 m up, so at ordinary gravity it lands after about 0.27
  // s, well before the arming at 1.0 s.
  seconds(0.5);
  EXPECT_FALSE(early.exploded());
  // 1.1 s in total, just past arming. The ball entered long ago and makes no new entry, so the
  // mine has to take notice of what already lies in its trigger.
  seconds(0.6);
  EXPECT_TRUE(early.exploded());
  EXPECT_EQ(nearEarly.hits.size(), 1u);
  EXPECT_FALSE(early.gameObject().activeSelf());

  // Static scenery overlapping the trigger never sets one off.
  LandMine& quiet = *place(kitprefabs::mine(), {0, 0, -60}).getComponent<LandMine>();
  wall("Rock", {0, 0.3f, -59.7f}, Vec3(0.4f));
  seconds(2.0);
  EXPECT_FALSE(quiet.exploded());
}

TEST_F(BlastTest, AChargeGoesOffOnceWithOneHitOfItsThreshold) {
  struct Case {
    float damage;
    bool detonates;
  };
  for (Case c : {Case{10.0f, false}, Case{999.0f, false}, Case{5000.0f, true}}) {
    GameObject& rocket = rt().createObject("Rocket");
    rocket.transform().setPosition({0, 1, 0});
    ExplosiveCharge& charge = rocket.addComponent<ExplosiveCharge>();
    int calls = 0;
    // The callback refers to a local of this pass of the loop, so the charge must not detonate
    // after the pass ends.
    charge.onDetonate.push_back([&calls] { ++calls; });
    HitRecorder& soldier = target("Soldier", {2, 0.2f, 0}, 2);

    // Each amount is dealt twice. Two hits of 999 must not set the charge off, and after the first
    // 5000 the second must not raise calls above 1 or hit the soldier again.
    charge.ApplyDamage(c.damage);
    charge.ApplyDamage(c.damage);
    EXPECT_EQ(charge.detonated(), c.detonates) << c.damage;
    EXPECT_EQ(calls, c.detonates ? 1 : 0) << c.damage;
    EXPECT_EQ(soldier.hits.size(), c.detonates ? 1u : 0u) << c.damage;
    if (c.detonates) {
      EXPECT_GT(soldier.hits[0].damage, 0.0f);
    }
    rt().destroy(rocket);
    rt().destroy(soldier.gameObject());
    // Steps a frame so that the old rocket and soldier are gone before the next case puts new ones
    // in the same places.
    frames(1);
  }
}

TEST_F(BlastTest, ACrateBreaksIntoFallingPiecesAndLetsShotsThrough) {
  GameObject& crate = place(kitprefabs::crate(), {0, 0.4f, 5});
  BreakableProp& prop = *crate.getComponent<BreakableProp>();
  ASSERT_EQ(prop.pieces().size(), 4u);
  // The pieces exist from the start but are inactive, so breaking the crate has only to switch
  // them on.
  for (const auto& p : prop.pieces()) EXPECT_FALSE(p->activeInHierarchy());
  ASSERT_TRUE(physics().raycast({0, 0.4f, 0}, {0, 0, 1}, 20));
  EXPECT_EQ(physics().raycast({0, 0.4f, 0}, {0, 0, 1}, 20)->gameObject, &crate);

  // Hits add up here too: 10 is not enough, 20 is.
  crate.sendMessage(msg::fpskit::ApplyDamage, 10.0f);
  EXPECT_FALSE(prop.broken());
  crate.sendMessage(msg::fpskit::ApplyDamage, 10.0f);
  ASSERT_TRUE(prop.broken());
  frames(2);
  auto through = physics().raycast({0, 0.4f, 0}, {0, 0, 1}, 20);
  // The ray may hit nothing or one of the pieces; it just must not report the crate.
  EXPECT_TRUE(!through || through->gameObject != &crate) << "its collider is off";
  for (const auto& p : prop.pieces()) {
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->activeInHierarchy());
  }
  // pieceLifetime has to be longer than this, or the pieces would be gone before their resting
  // places are read.
  seconds(2.0);
  // Settled in a heap no higher than the crate stood, some of it on the ground.
  int onGround = 0;
  for (const auto& p : prop.pieces()) {
    EXPECT_LT(p->transform().position().y, 0.6f);
    EXPECT_LT(glm::length(p->getComponent<Rigidbody>()->velocity()), 0.2f);
    onGround += p->transform().position().y < 0.25f ? 1 : 0;
  }
  EXPECT_GE(onGround, 2);
  // Over two seconds of the lifetime have passed already, so waiting the full length again ends
  // safely after the clearing, when the handles test false.
  seconds(prop.pieceLifetime);
  for (const auto& p : prop.pieces()) EXPECT_FALSE(p) << "and were cleared away";
}

TEST_F(BlastTest, AFallingPropHangsUntilItHasTakenEnoughDamage) {
  GameObject& sign = rt().createObject("Sign");
  sign.transform().setPosition({0, 3, 5});
  sign.addComponent<BoxCollider>(Vec3(1, 0.6f, 0.1f));
  FallingProp& prop = sign.addComponent<FallingProp>();
  prop.fallThreshold = 25.0f;
  seconds(1.0);
  for (float d : {10.0f, 10.0f}) sign.sendMessage(msg::fpskit::ApplyDamage, d);
  seconds(1.0);
  EXPECT_FALSE(prop.fallen());
  EXPECT_FLOAT_EQ(sign.transform().position().y, 3.0f);
  // Added to the sum, NaN would make it NaN and no threshold could be reached again, while -40
  // would undo the damage taken so far.
  prop.ApplyDamage(std::numeric_limits<float>::quiet_NaN());
  prop.ApplyDamage(-40.0f);
  EXPECT_FLOAT_EQ(prop.damageTaken(), 20.0f) << "odd amounts are ignored";
  // 20 + 6 = 26 passes the threshold of 25.
  prop.ApplyDamage(6.0f);
  EXPECT_TRUE(prop.fallen());
  seconds(1.5);
  EXPECT_LT(sign.transform().position().y, 1.0f);
}

TEST_F(BlastTest, ABlastKnocksAFallingPropDownAndAwayAndBreaksACrate) {
  GameObject& sign = rt().createObject("Sign");
  sign.transform().setPosition({2, 2, 0});
  sign.addComponent<BoxCollider>(Vec3(1, 0.6f, 0.1f));
  // The test gives the sign no Rigidbody; the one whose velocity is read at the end comes from the
  // prop.
  FallingProp& hanging = sign.addComponent<FallingProp>();
  BreakableProp& crate = *place(kitprefabs::crate(), {-2, 0.4f, 0}).getComponent<BreakableProp>();
  frames(2);
  // The crate's centre is about 2.1 m away, which by the linear falloff gives some 65 points, well
  // over the 20 that break it.
  applyBlast(rt(), {0, 1, 0}, 6.0f, 100.0f, 12.0f, nullptr);
  EXPECT_TRUE(hanging.fallen());
  EXPECT_TRUE(crate.broken());
  // One blast both releases and pushes the sign, so the push has to reach a body that the damage
  // has only just set free.
  EXPECT_GT(sign.getComponent<Rigidbody>()->velocity().x, 0.5f) << "pushed by the same blast";
}

}  // namespace
}  // namespace rl::test
