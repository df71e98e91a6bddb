// The enemy helicopter and the gun turrets in the real mission scene, headless: the
// route, the hover and the gun, the helicopter's own damage, and what the guns' rounds
// may hurt.
#include "MissionFixture.h"

#include "combat/MakeCrossHairRed.h"
#include "common/MissionStatics.h"
#include "enemies/EnemyVehicleHealth.h"
#include "enemies/bl_Turret.h"
#include "enemies/enemy_weapon_controller.h"
#include "enemies/heli_blast.h"
#include "enemies/heli_controller.h"
#include "enemies/hi_bl_Turret.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/HeliPrefabs.h"
#include "scenes/HeliRoute.h"
#include "scenes/TurretPrefabs.h"

#include <string>
#include <vector>

namespace rl::test {
namespace {

class EnemyGunshipTest : public MissionFixture {
 protected:
  GameObject& spawn(const char* prefab, const Vec3& at, const Quat& rotation = Quat(1, 0, 0, 0)) {
    const Prefab* p = rt().findPrefab(prefab);
    EXPECT_NE(p, nullptr) << prefab;
    return rt().instantiate(*p, at, rotation);
  }
  GameObject& routeStart() { return *rt().findWithTag("heli_follow_point_s"); }
  GameObject& rally() { return *rt().findWithTag("heli_follow_point_e"); }
  Vec3 playerAt() { return starter().Player->transform().position(); }
  float playerHealth() { return body().hitPoints + body().armour; }
  // Holds the route where a test wants it: the route keeper is stopped.
  void holdRoute(const Vec3& start, const Vec3& rallyPoint) {
    rt().findObjectOfType<HeliRoute>()->setEnabled(false);
    routeStart().transform().setPosition(start);
    rally().transform().setPosition(rallyPoint);
  }
};

TEST_F(EnemyGunshipTest, AHelicopterPutAnywhereStartsAtTheRouteStartAndWaitsForPlay) {
  openMission(4);
  const Vec3 start = routeStart().transform().position();
  ASSERT_GT(start.y, playerAt().y + HeliRoute::kClearance - 0.01f) << "the route runs below the post";
  const std::vector<Vec3> placed = {{0, 0, 0}, {-250, 80, 300}, playerAt() + Vec3(5, 2, 5)};
  std::vector<GameObject*> helis;
  for (const Vec3& at : placed) helis.push_back(&spawn(kEnemyHeliPrefab, at));
  frames(1);
  for (GameObject* h : helis) EXPECT_LT(glm::length(h->transform().position() - start), 1e-3f);
  frames(60);  // before the tap to start nothing flies
  for (GameObject* h : helis) EXPECT_LT(glm::length(h->transform().position() - start), 1e-3f);

  tapToStart();
  seconds(1.0);
  for (GameObject* h : helis) {
    const Vec3 at = h->transform().position();
    EXPECT_GT(glm::length(at - start), 40.0f) << "it did not fly at 50 units/s";
    EXPECT_NEAR(at.y, start.y, 1e-3f) << "it left the route's height";
  }
}

TEST_F(EnemyGunshipTest, TheGunComesOnAtTheThreeHundredthHoverFrameAndHitsThePlayer) {
  openMission(4);
  tapToStart();
  const Vec3 post = playerAt();
  const Vec3 hover = post + Vec3(0, 28, 70);
  holdRoute(hover + Vec3(0, 0, 30), hover);
  GameObject& heli = spawn(kEnemyHeliPrefab, {0, 0, 0});
  heli_controller& flight = *heli.getComponent<heli_controller>();
  hi_bl_Turret& gun = *heli.getComponentInChildren<hi_bl_Turret>(true);
  const float health = playerHealth();
  int guard = 0;
  while (flight.counter1 < heli_controller::kHoverFrames - 1 && ++guard < 1000) {
    frames(1);
    ASSERT_FALSE(flight.weapon->activeSelf()) << "armed at hover frame " << flight.counter1;
    ASSERT_FALSE(gun.Target) << "the gun had a target before it was armed";
  }
  ASSERT_EQ(flight.counter1, heli_controller::kHoverFrames - 1);
  EXPECT_EQ(gun.shotsFired(), 0);
  frames(1);
  EXPECT_EQ(flight.counter1, heli_controller::kHoverFrames);
  EXPECT_TRUE(flight.weapon->activeSelf());
  EXPECT_TRUE(flight.follow);

  // On station it faces the player, its gun has him as target and its rounds reach him.
  seconds(2.0);
  EXPECT_EQ(gun.Target.get(), starter().Player.get());
  const Vec3 look = glm::normalize(playerAt() - heli.transform().position());
  EXPECT_GT(glm::dot(heli.transform().forward(), look), 0.999f);
  EXPECT_GE(gun.shotsFired(), 3);
  EXPECT_EQ(gun.muzzleEffectsShown(), gun.shotsFired());
  EXPECT_GT(gun.playerHits(), 0);
  EXPECT_LT(playerHealth(), health);
  EXPECT_NEAR(heli.transform().position().y, hover.y, 1e-3f);
}

TEST_F(EnemyGunshipTest, OwnDamageDestroysOnlyBelowZeroAndCountsOnce) {
  openMission(4);
  tapToStart();
  GameObject& heli = spawn(kEnemyHeliPrefab, {0, 0, 0});
  frames(1);
  heli_controller& flight = *heli.getComponent<heli_controller>();
  EXPECT_EQ(flight.total_health, heli_controller::kStartHealth);
  heli.sendMessage(msg::enemies::damage_is, 2000);
  frames(1);
  EXPECT_EQ(flight.total_health, 0);
  EXPECT_FALSE(flight.is_destroyed);
  EXPECT_EQ(rt().findObjectsOfType<heli_controller>().size(), 1u);
  heli.sendMessage(msg::enemies::damage_is, 1);
  heli.sendMessage(msg::enemies::explode);
  frames(1);
  EXPECT_EQ(MissionStatics::heli_destroyed, 1);
  EXPECT_EQ(rt().findObjectsOfType<heli_controller>().size(), 0u);
  ASSERT_EQ(rt().findObjectsOfType<heli_blast>().size(), 1u) << "one wreck";

  // Two explodes on another count it once; no wreck for an explosion without effects.
  GameObject& second = spawn(kEnemyHeliPrefab, {0, 0, 0});
  frames(1);
  second.sendMessage(msg::enemies::explode);
  second.sendMessage(msg::enemies::explode);
  frames(1);
  EXPECT_EQ(MissionStatics::heli_destroyed, 2);
  EXPECT_EQ(rt().findObjectsOfType<heli_blast>().size(), 1u);
}

TEST_F(EnemyGunshipTest, ShotDownByThePlayerItReportsTheKillCountsAndBreaksUp) {
  openMission(4);
  tapToStart();
  const Vec3 hover = playerAt() + Vec3(0, 20, 60);
  holdRoute(hover, hover);
  // Put down by the wave system, as one of the record's two, so its kill is counted.
  MachineGunWaveInfo& record = waves().currentLevel().MachineGunners;
  record.NumOfHelis = 2;
  record.NumOfPreSpawnHelies = 0;
  waves().TotalGunnerHelisInThisLevel = 2;
  GameObject& point = rt().createObject("HeliPoint");
  waves().SpawnHeli(&point.transform(), 0);
  ASSERT_EQ(waves().HelisSpawned, 1);
  frames(1);
  EnemyVehicleHealth& health = *rt().findObjectOfType<heli_controller>()->getComponent<EnemyVehicleHealth>();
  GameObject& heli = health.gameObject();
  // The crosshair on it turns red, and a round of the rifle takes its 10 to 14 points.
  aimAt(heli, 0.0f);
  EXPECT_TRUE(starter().Player->getComponent<MakeCrossHairRed>()->onTarget());
  body().setZoomed(true);
  seconds(0.6);
  const float full = health.hitPoints;
  press("Fire1");
  EXPECT_GE(full - health.hitPoints, 10.0f);
  EXPECT_LE(full - health.hitPoints, 14.0f);
  // Several rounds in one frame, as a burst's do: one report, one wreck. (The health goes
  // with the helicopter at the end of the frame that destroys it.)
  Ref<EnemyVehicleHealth> alive(&health);
  for (int rounds = 0; alive && !alive->destroyed() && rounds < 200; rounds += 3) {
    for (int i = 0; i < 3; ++i) alive->ApplyDamage(12.0f);
    frames(1);
  }
  frames(1);
  EXPECT_FALSE(alive) << "the helicopter outlived its hit points";
  EXPECT_EQ(waves().TotalGunnerHelisInThisLevel, 1);
  EXPECT_EQ(MissionStatics::heli_destroyed, 1);
  auto wrecks = rt().findObjectsOfType<heli_blast>();
  ASSERT_EQ(wrecks.size(), 1u);
  EXPECT_FALSE(wrecks[0]->broken());
  seconds(2.1);
  EXPECT_TRUE(wrecks[0]->broken());
}

TEST_F(EnemyGunshipTest, AGroundTurretFiresOnlyWhenItsRayReachesThePlayer) {
  struct Case {
    const char* name;
    bool wall;
  };
  for (const Case& c : {Case{"open line", false}, Case{"wall between", true}}) {
    SCOPED_TRACE(c.name);
    resetGameStatics();
    openMission(4);
    tapToStart();
    const Vec3 post = playerAt();
    Vec3 ahead = starter().Player->transform().forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    GameObject& turret = spawn(kGroundTurretPrefab, post + ahead * 30.0f + Vec3(0, 0, 0));
    bl_Turret& gun = *turret.getComponent<bl_Turret>();
    gun.Target = starter().Player;
    if (c.wall) {
      GameObject& wall = rt().createObject("Wall");
      wall.transform().setPosition(post + ahead * 12.0f + Vec3(0, 2, 0));
      wall.transform().setForward(ahead);
      wall.addComponent<BoxCollider>(Vec3(12, 8, 1));
    }
    const float health = playerHealth();
    seconds(3.0);  // two shots at 1.2 s
    EXPECT_EQ(gun.shotsFired(), 2);
    if (c.wall) {
      EXPECT_EQ(gun.muzzleEffectsShown(), 0);
      EXPECT_EQ(gun.playerHits(), 0);
      EXPECT_EQ(playerHealth(), health);
    } else {
      EXPECT_EQ(gun.muzzleEffectsShown(), 2);
      EXPECT_EQ(gun.playerHits(), 2);
      EXPECT_NEAR(playerHealth(), health - 2 * gun.damage, 1e-3f);
    }
  }
}

// The guns' rounds hurt a body only through a collider on the player's layers.
TEST_F(EnemyGunshipTest, RoundsHurtOnlyThroughThePlayersLayers) {
  openMission(4);
  tapToStart();
  const Vec3 post = playerAt();
  struct Case {
    int layer;
    bool hurts;
  };
  int i = 0;
  for (const Case& c : {Case{11, true}, Case{20, true}, Case{0, false}, Case{13, false}, Case{1, false}}) {
    SCOPED_TRACE("layer " + std::to_string(c.layer));
    // A body of its own, well away from the player and from the others.
    const Vec3 at = post + Vec3(-300.0f + 60.0f * static_cast<float>(i++), 150.0f, -200.0f);
    GameObject& dummy = rt().createObject("Dummy");
    dummy.transform().setPosition(at);
    PlayerBody& victim = dummy.addComponent<PlayerBody>();
    const float before = victim.hitPoints + victim.armour;
    GameObject& zone = rt().createObject("Zone", &dummy.transform());
    zone.setLayer(c.layer);
    zone.addComponent<BoxCollider>(Vec3(2, 3, 2), Vec3(0, 1.5f, 0));
    GameObject& turret = spawn(kGroundTurretPrefab, at + Vec3(0, -2.0f, 25));
    bl_Turret& gun = *turret.getComponent<bl_Turret>();
    gun.Target = &dummy;
    seconds(1.5);
    EXPECT_EQ(gun.shotsFired(), 1);
    EXPECT_EQ(victim.hitPoints + victim.armour < before, c.hurts);
    EXPECT_EQ(gun.playerHits(), c.hurts ? 1 : 0);
    rt().destroy(turret);
    rt().destroy(dummy);
    frames(1);
  }
}

// A vehicle's weapon as the vehicles mount it, with the mission's own rounds and rockets:
// in range it fires, and what reaches the player hurts him.
TEST_F(EnemyGunshipTest, AVehicleWeaponsRoundsAndRocketsReachThePlayer) {
  struct Case {
    const char* name;
    bool rockets;
  };
  for (const Case& c : {Case{"rounds", false}, Case{"rockets", true}}) {
    SCOPED_TRACE(c.name);
    resetGameStatics();
    openMission(4);
    tapToStart();
    GameObject& mount = rt().createObject("Mount");
    mount.transform().setPosition(playerAt() + Vec3(0, 6, 30));
    GameObject& muzzle = rt().createObject("Muzzle", &mount.transform());
    enemy_weapon_controller& gun = mount.addComponent<enemy_weapon_controller>();
    gun.min_distance = 60.0f;
    gun.bullet_prefab = kEnemyBulletPrefab;
    gun.rocket_prefab = kEnemyRocketPrefab;
    gun.bullet_pos = {&muzzle.transform()};
    gun.has_rocket = c.rockets;
    gun.fire_rocket_on = c.rockets;
    gun.heli = true;
    frames(1);
    if (c.rockets) {  // whatever the first coin said, rockets from now
      gun.fire_rocket_on = true;
      gun.fire_rate = gun.rocket_fire_rate;
    }
    const float health = playerHealth();
    seconds(c.rockets ? 3.5 : 2.0);
    EXPECT_TRUE(gun.can_fire);
    EXPECT_GT(gun.shots(), 0);
    EXPECT_LT(playerHealth(), health) << "nothing it fired hurt him";
  }
}

}  // namespace
}  // namespace rl::test
