// What the enemies fire: the vehicle weapon's range and rhythm, its bullets' flight,
// the projectiles' damage (to the player only through his layers, to things through their
// DamageManager), and the turrets' pool of visible bullets.
#include "RuntimeFixture.h"

#include "enemies/Damage.h"
#include "enemies/DamageManager.h"
#include "enemies/TurretBullet.h"
#include "enemies/bl_Attaker.h"
#include "enemies/enemy_bullet_mover.h"
#include "enemies/enemy_weapon_controller.h"
#include "enemies/hi_bl_Turret.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace rl::test {
namespace {

// Each test builds a small scene from the prefabs registered here, steps the runtime by frames or
// seconds, then reads what changed: shot counters, hit points, bullets still in flight, blasts
// counted in booms_. Shooters and health components refer to prefabs by name, so the names set on
// them must match those registered in the constructor. The helpers hand back references to
// components the runtime holds, which tests read only while those objects still exist.
class EnemyFireTest : public RuntimeFixture {
 protected:
  EnemyFireTest() {
    // Projectiles carry a tag of their own: they don't act on what shares it.
    rt().registerPrefab({"bullet", [](GameObject& o) {
                           o.setTag("EnemyShot");
                           o.addComponent<enemy_bullet_mover>();
                           // The field shares its name with the class, so it has to be reached
                           // through DamageBase; a plain .Damage would name the class itself.
                           o.addComponent<Damage>().DamageBase::Damage = 10;
                         }});
    rt().registerPrefab({"rocket", [](GameObject& o) {
                           o.setTag("EnemyShot");
                           o.addComponent<enemy_bullet_mover>().is_rocket = true;
                           Damage& d = o.addComponent<Damage>();
                           d.DamageBase::Damage = 30;
                           d.Explosive = true;
                           d.ExplosionRadius = 10.0f;
                           d.Effect = "boom";
                         }});
    // The prefab's builder counts the blasts: each "boom" built adds one to booms_, whoever asked
    // for it.
    rt().registerPrefab({"boom", [this](GameObject&) { ++booms_; }});
    rt().registerPrefab({"tracer", [](GameObject& o) { o.addComponent<TurretBullet>(); }});
  }

  // The player: a body with its collider on layer 11, like the rig's.
  PlayerBody& player(const Vec3& at) {
    GameObject& p = rt().createObject("Player");
    p.setTag("Player");
    p.setLayer(11);
    p.transform().setPosition(at);
    // The box is 1.8 high and centred 0.9 up, so its bottom sits at the object's position and
    // tests can place the player by his feet.
    p.addComponent<BoxCollider>(Vec3(0.7f, 1.8f, 0.7f), Vec3(0, 0.9f, 0));
    PlayerBody& body = p.addComponent<PlayerBody>();
    // Without armour a hit comes off hitPoints in full, which lets tests expect exact numbers such
    // as 100 - 10 = 90.
    body.armour = 0;
    return body;
  }
  enemy_weapon_controller& weapon(const Vec3& at, float minDistance) {
    GameObject& w = rt().createObject("Weapon");
    w.transform().setPosition(at);
    // The muzzle is a child left at the weapon's own origin, so shots leave from the position
    // given to weapon().
    GameObject& muzzle = rt().createObject("Muzzle", &w.transform());
    enemy_weapon_controller& gun = w.addComponent<enemy_weapon_controller>();
    gun.min_distance = minDistance;
    gun.bullet_prefab = "bullet";
    gun.rocket_prefab = "rocket";
    gun.bullet_pos = {&muzzle.transform()};
    return gun;
  }
  std::size_t inFlight() { return rt().findObjectsOfType<enemy_bullet_mover>().size(); }
  int booms_ = 0;
};

TEST_F(EnemyFireTest, AWeaponStartsFiringWhenThePlayerComesInRangeAndKeepsOn) {
  PlayerBody& body = player({0, 0, 60});
  enemy_weapon_controller& gun = weapon({0, 0, 0}, 50.0f);
  frames(60);
  EXPECT_EQ(gun.shots(), 0) << "fired at 60 with a range of 50";
  body.transform().setPosition({0, 0, 49});
  // Steps one frame at a time and stops at the first shot, so the weapon has up to five frames to
  // notice the player.
  for (int i = 0; i < 5 && gun.shots() == 0; ++i) frames(1);
  EXPECT_GT(gun.shots(), 0) << "no shot within 5 frames of the player coming in range";
  body.transform().setPosition({0, 0, 400});
  // Read after the player has moved but before any frame runs, so the shots counted next were all
  // fired with him at 400.
  const int before = gun.shots();
  frames(30);
  EXPECT_GT(gun.shots(), before) << "stopped when the player left";
}

TEST_F(EnemyFireTest, AtThirtyFramesASecondAFastWeaponFiresAtMostOnceAFrame) {
  player({0, 0, 10});
  enemy_weapon_controller& gun = weapon({0, 0, 0}, 50.0f);
  gun.start_firing();
  // This first frame stays outside the count, so whatever happens as firing starts doesn't weigh
  // on the per-frame check.
  frames(1, 1.0 / 30.0);
  for (int i = 0; i < 30; ++i) {
    const int before = gun.shots();
    frames(1, 1.0 / 30.0);
    EXPECT_LE(gun.shots() - before, 1);
  }
  // A frame lasts about 0.033 s, less than the 0.04 s between shots, so a shot falls due on every
  // second frame: 15 in 30 frames, with one spared for where the count begins.
  EXPECT_GE(gun.shots(), 14) << "0.04 s apart is every other frame at 30 frames a second";
}

TEST_F(EnemyFireTest, ABulletWithNoPointNeverMovesAndGoesAfterTenSeconds) {
  GameObject& b = rt().instantiate(*rt().findPrefab("bullet"), {3, 4, 5}, Quat(1, 0, 0, 0));
  // 9.9 s and then 0.2 s more bracket the ten-second life. The position is read between the two,
  // while the bullet still exists.
  seconds(9.9);
  ASSERT_EQ(inFlight(), 1u);
  EXPECT_EQ(b.transform().position(), Vec3(3, 4, 5));
  seconds(0.2);
  EXPECT_EQ(inFlight(), 0u);
}

TEST_F(EnemyFireTest, DamageManagerDiesAtZeroAndLeavesOneEffect) {
  struct Case {
    int hp;
    std::vector<int> hits;
    bool dies;
    int hpLeft;
  };
  // HP isn't clamped: 100 less 60 twice ends at -20. Once it has reached zero further hits take
  // nothing, so 100 hit twice by 100 stays at 0.
  for (const Case& c : {Case{100, {100}, true, 0}, Case{100, {60, 60}, true, -20}, Case{100, {60}, false, 40},
                        Case{100, {100, 100}, true, 0}}) {
    SCOPED_TRACE(::testing::PrintToString(c.hits));
    GameObject& o = rt().createObject("Crate");
    DamageManager& health = o.addComponent<DamageManager>();
    health.HP = c.hp;
    health.Effect = "boom";
    // booms_ runs on across the cases, so each one compares against its own starting count.
    const int booms = booms_;
    frames(1);
    for (int hit : c.hits) health.ApplyDamage(hit);  // in one frame
    EXPECT_EQ(health.HP, c.hpLeft);
    frames(1);
    // The search covers the whole scene, so it answers for this crate only if no other
    // DamageManager is left; that is why a survivor is destroyed before the next case.
    EXPECT_EQ(rt().findObjectOfType<DamageManager>() == nullptr, c.dies);
    EXPECT_EQ(booms_ - booms, c.dies ? 1 : 0);
    if (!c.dies) rt().destroy(o);
    frames(1);
  }
}

TEST_F(EnemyFireTest, ProjectilesHurtThePlayerOnlyThroughHisLayers) {
  PlayerBody& body = player({0, 0, 40});
  // A bullet straight at his middle, one at a crate on layer 0, one at a collider on layer
  // 13 that carries a body of its own.
  GameObject& crate = rt().createObject("Crate");
  crate.transform().setPosition({20, 0, 40});
  crate.addComponent<BoxCollider>(Vec3(2, 2, 2), Vec3(0, 1, 0));
  DamageManager& crateHealth = crate.addComponent<DamageManager>();
  GameObject& soldier = rt().createObject("Other");
  soldier.setLayer(13);
  soldier.transform().setPosition({-20, 0, 40});
  soldier.addComponent<BoxCollider>(Vec3(1, 2, 1), Vec3(0, 1, 0));
  PlayerBody& otherBody = soldier.addComponent<PlayerBody>();
  otherBody.armour = 0;
  for (const Vec3& target : {Vec3(0, 1, 40), Vec3(20, 1, 40), Vec3(-20, 1, 40)}) {
    GameObject& b = rt().instantiate(*rt().findPrefab("bullet"), {target.x, 1, 0}, Quat(1, 0, 0, 0));
    // The aim point lies 5 beyond each target's centre, so a bullet that ignored the collider
    // would fly on through it.
    b.getComponent<enemy_bullet_mover>()->target = target + Vec3(0, 0, 5);  // past them
  }
  seconds(1.0);
  EXPECT_EQ(inFlight(), 0u) << "a bullet flew through what it struck";
  EXPECT_FLOAT_EQ(body.hitPoints, 90.0f);
  EXPECT_EQ(crateHealth.HP, 90);
  // Same bullet, same kind of body and no armour: only the layer differs from the player's, and he
  // loses 10 while this one keeps all 100.
  EXPECT_FLOAT_EQ(otherBody.hitPoints, 100.0f) << "hurt through layer 13";
}

TEST_F(EnemyFireTest, ARocketBlowsUpOnWhatItHitsAndHurtsThePlayerOnce) {
  PlayerBody& body = player({0, 0, 40});
  GameObject& p = body.gameObject();
  // A second collider under the same body, on layer 20, so the blast finds the player twice.
  GameObject& lean = rt().createObject("Lean", &p.transform());
  lean.setLayer(20);
  lean.transform().setLocalPosition({0, 1.5f, 0});
  lean.addComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.4f));
  GameObject& ground = rt().createObject("Ground");
  // One thick and centred half a metre down, the ground has its top at height 0, above the
  // rocket's aim point at -1.
  ground.addComponent<BoxCollider>(Vec3(200, 1, 200), Vec3(0, -0.5f, 0));
  GameObject& crate = rt().createObject("Crate");
  // The rocket drops 31 over 40 forward and meets the ground near z = 38.7, about 5 from this
  // crate and well within the blast radius of 10.
  crate.transform().setPosition({4, 0, 36});
  crate.addComponent<BoxCollider>(Vec3(1, 1, 1), Vec3(0, 0.5f, 0));
  DamageManager& crateHealth = crate.addComponent<DamageManager>();
  GameObject& r = rt().instantiate(*rt().findPrefab("rocket"), {0, 30, 0}, Quat(1, 0, 0, 0));
  r.getComponent<enemy_bullet_mover>()->target = {0, -1, 40};  // a metre under his feet
  seconds(1.0);
  EXPECT_EQ(inFlight(), 0u);
  // One blast takes 30 from 100; counting both colliders would leave 40.
  EXPECT_FLOAT_EQ(body.hitPoints, 70.0f) << "two of his colliders in the blast: hurt once";
  EXPECT_EQ(crateHealth.HP, 70);
  EXPECT_EQ(booms_, 1) << "one blast, on the ground before it reached its point";
}

TEST_F(EnemyFireTest, AThrownThingHurtsThePlayerOnlyThroughHisLayers) {
  for (int layer : {11, 20, 0}) {
    SCOPED_TRACE("layer " + std::to_string(layer));
    // The layer number also spaces the players out, at x = 1100, 2000 and 0.
    PlayerBody& body = player({100.0f * layer, 0, 0});
    body.gameObject().setLayer(layer);
    GameObject& rock = rt().createObject("Rock");
    // The rock starts 3 above his feet and his box ends at 1.8, so it falls onto his head within
    // the second.
    rock.transform().setPosition(body.transform().position() + Vec3(0, 3, 0));
    rock.addComponent<BoxCollider>(Vec3(0.4f));
    rock.addComponent<Rigidbody>();
    bl_Attaker& attacker = rock.addComponent<bl_Attaker>();
    seconds(1.0);
    const float lost = body.maxHitPoints - body.hitPoints;
    if (layer == 0) {
      EXPECT_EQ(lost, 0.0f);
    } else {
      // Any loss within the attacker's own range passes, so the test doesn't depend on the exact
      // amount dealt.
      EXPECT_GE(lost, attacker.DamageRange.x);
      EXPECT_LE(lost, attacker.DamageRange.y);
    }
    rt().destroy(rock);
    rt().destroy(body.gameObject());
    frames(1);
  }
}

TEST_F(EnemyFireTest, TheTurretsPoolGrowsOnlyWhenEveryBulletIsInFlight) {
  GameObject& target = rt().createObject("Target");
  target.transform().setPosition({0, 0, 300});
  GameObject& t = rt().createObject("Turret");
  hi_bl_Turret& gun = t.addComponent<hi_bl_Turret>();
  gun.BulletPrefab = "tracer";
  gun.RateFire = 0.5f;
  gun.Target = &target;
  frames(1);
  ASSERT_EQ(gun.Bullets.size(), 1u) << "one inactive bullet waits from the start";
  EXPECT_FALSE(gun.Bullets[0]->activeSelf());
  // An empty entry in the pool counts as not active instead of being dereferenced.
  auto active = [&gun] {
    int n = 0;
    for (const auto& b : gun.Bullets) n += b && b->activeSelf();
    return n;
  };
  // Shots at 0.5, 1.0 and 1.5 s: each one in flight for 3 s, so the pool grows to three.
  seconds(1.6);
  EXPECT_EQ(gun.shotsFired(), 3);
  EXPECT_EQ(gun.Bullets.size(), 3u);
  EXPECT_EQ(active(), 3);
  // The clock now stands at 2.1 s; the shot at 2.0 found the first three bullets still flying.
  seconds(0.5);  // the fourth shot: every pooled bullet is in flight
  EXPECT_EQ(gun.Bullets.size(), 4u);
  seconds(1.5);  // the first is back at 3.5 s; the next shots reuse
  // Taken at 3.6 s, once bullets have begun to come back. Flights of 3 s at a shot every 0.5 s
  // keep about six in the air, so from here on returns keep pace with shots.
  const std::size_t pool = gun.Bullets.size();
  seconds(2.0);
  EXPECT_EQ(gun.Bullets.size(), pool);
  EXPECT_EQ(gun.muzzleEffectsShown(), gun.shotsFired());
}

}  // namespace
}  // namespace rl::test
