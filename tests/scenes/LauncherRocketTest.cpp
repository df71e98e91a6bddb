/*
 * Tests the launcher's rocket at two levels. The flight tests put the prefab alone in a bare
 * runtime, tell it through aimAt what it will strike, step the clock and read its charge, its mesh
 * and the Ref that turns false once it is destroyed. The mission test drives the same rocket from
 * the player's side: the launcher is selected, a live soldier found and, if need be, moved within
 * reach, and only then is the shot aimed and fired. Expected times come from the controller's own
 * speed and life constants.
 */
#include "MissionFixture.h"

#include "combat/CharacterDamage.h"
#include "enemies/RocketMovementController.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/ExplosiveCharge.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/LauncherRocketPrefab.h"

#include <cmath>
#include <optional>

namespace rl::test {
namespace {

// The rocket on its own: what it flies at decides whether it goes off there.
class LauncherRocketFlightTest : public RuntimeFixture {
 protected:
  LauncherRocketFlightTest() { registerLauncherRocketPrefab(rt()); }
  // The rocket starts at the origin, so a target's z is also its flight distance. The result is a
  // Ref rather than a pointer because the tests still ask about the rocket after it has been
  // destroyed.
  Ref<GameObject> launch(Vec3 target, GameObject* struck) {
    GameObject& r = rt().instantiate(*rt().findPrefab(kLauncherRocketPrefab), Vec3(0.0f), kIdentityRotation);
    r.getComponent<RocketMovementController>()->aimAt(target, struck);
    return &r;
  }
};

TEST_F(LauncherRocketFlightTest, ItGoesOffOnTheGroundABodyOrASoldierAndNowhereElse) {
  struct Case {
    const char* what;
    const char* tag;
    // Here the struck part carries no tag of its own, so the rocket can know the soldier only by
    // looking up to the root.
    bool underSoldier;  // the struck object hangs below a root tagged "enemy_soldier"
    float distance;
    bool detonates;
  };
  const Case cases[] = {
      {"the ground", "Dirt", false, 30.0f, true},
      {"a body", "Flesh", false, 40.0f, true},
      {"a soldier's part", "", true, 25.0f, true},
      {"a wall", "", false, 150.0f, false},
      {"a vehicle's panel", "Metal", false, 60.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& root = rt().createObject("StruckRoot");
    if (c.underSoldier) root.setTag("enemy_soldier");
    GameObject& struck = rt().createObject("Struck", &root.transform());
    if (*c.tag) struck.setTag(c.tag);
    const Vec3 target(0.0f, 0.0f, c.distance);
    Ref<GameObject> rocket = launch(target, &struck);
    ExplosiveCharge* charge = rocket->getComponent<ExplosiveCharge>();
    const float arrival = c.distance / RocketMovementController::kSpeed;
    // At 50 units a second the ground at 30 is reached after 0.6 s, while the wall at 150 would
    // need 3 s and lies beyond the 2 s life, so it takes the other branch.
    if (arrival < RocketMovementController::kLifeSeconds) {
      seconds(arrival - 0.05);
      EXPECT_FALSE(charge->detonated()) << "not before it arrives";
      seconds(0.1);
      EXPECT_EQ(charge->detonated(), c.detonates);
      ASSERT_TRUE(rocket) << "it stays until its time is up";
      EXPECT_EQ(rocket->getComponent<MeshRenderer>()->enabled(), !c.detonates) << "the body goes with the blast";
      // The clock stands 0.05 s past arrival here, so this wait ends 0.05 s before the life runs
      // out; the shared 0.1 s below then crosses that moment. The other branch reaches the same
      // point with its 1.95 s.
      seconds(RocketMovementController::kLifeSeconds - arrival - 0.1);
    } else {
      seconds(1.95);
      ASSERT_TRUE(rocket);
      EXPECT_NEAR(rocket->transform().position().z, 97.5f, 1.0f) << "50 units a second";
      EXPECT_FALSE(charge->detonated());
    }
    seconds(0.1);
    EXPECT_FALSE(rocket) << "gone 2 s after launch, whatever it met";
    rt().destroy(root);
    frames(1);
  }
}

TEST_F(LauncherRocketFlightTest, ARocketWithNoAimedPointIsGoneAtOnce) {
  GameObject& ground = rt().createObject("Ground");
  ground.setTag("Dirt");
  // A target equal to the launch point gives no direction to fly in, and neither do the NaN and
  // infinite ones. The struck object is tagged as ground, so a valid aim would have flown and gone
  // off.
  for (Vec3 bad : {Vec3(0.0f), Vec3(NAN, 0.0f, 5.0f), Vec3(INFINITY, 0.0f, 0.0f)}) {
    Ref<GameObject> rocket = launch(bad, &ground);
    frames(2);
    EXPECT_FALSE(rocket);
  }
}

// In a mission: the launcher brought up, aimed at a soldier and fired: its rocket flies
// from the tube to him and the blast kills him, with the player credited.
class LauncherInMissionTest : public MissionFixture {};

TEST_F(LauncherInMissionTest, TheLaunchersRocketFliesToTheSoldierAimedAtAndTheBlastKillsHim) {
  store().setInt("MedKitUsed", 1);
  openMission(3);
  tapToStart();
  seconds(2.5);
  ASSERT_TRUE(rack().selectWeapon(kRocketLauncherNumber));
  seconds(1.0);
  ASSERT_TRUE(weapon().RocketRpg);
  ASSERT_TRUE(weapon().RocketSpawnPos);
  GameObject* soldier = nullptr;
  // Soldiers appear over time, so this polls for up to 1200 frames. The inner loop doesn't stop at
  // the first match: the last standing soldier in the list is taken.
  for (int i = 0; i < 60 * 20 && !soldier; ++i) {
    for (const auto& e : waves().EnemySpawned)
      if (e && e->activeInHierarchy())
        if (auto* a = e->getComponent<NpcAgent>(); a && a->enabled()) soldier = e.get();
    frames(1);
  }
  ASSERT_NE(soldier, nullptr);
  // The rocket flies 100 m in its life: a soldier placed further out is brought to 60 m,
  // on the mesh along the line to him.
  const Vec3 from = rack().transform().position();
  if (glm::distance(soldier->transform().position(), from) > 80.0f) {
    const Vec3 there = soldier->transform().position();
    // The share is measured on the ground plane, leaving height out. A soldier 120 m away gives
    // 0.5, the midpoint of the line; the ray cast down from 200 above then finds the real ground
    // height there.
    const float share = 60.0f / glm::distance(Vec2(there.x, there.z), Vec2(from.x, from.z));
    Vec3 near = glm::mix(from, there, share);
    const std::optional<RaycastHit> ground =
        rt().system<PhysicsWorld>().raycast(near + Vec3(0, 200, 0), Vec3(0, -1, 0), 400.0f);
    ASSERT_TRUE(ground.has_value());
    NavAgent* walker = soldier->getComponent<NpcAgent>()->navAgent.get();
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(walker->warp(ground->point));
    frames(2);
  }
  const int killsBefore = GameManager::soldier_killed;
  aimAt(*soldier);
  // Magazine and reserve are summed, so a reload that moves rounds from one to the other can't
  // upset the count.
  const int rounds = weapon().bulletsLeft + weapon().ammo;
  press("Fire1");
  EXPECT_EQ(weapon().bulletsLeft + weapon().ammo, rounds - 1);
  std::vector<RocketMovementController*> flying = rt().findObjectsOfType<RocketMovementController>();
  ASSERT_EQ(flying.size(), 1u) << "one rocket a shot";
  RocketMovementController* rocket = flying.front();
  EXPECT_LT(glm::distance(rocket->target, soldier->transform().position()), 3.0f) << "aimed at him";
  // A full life covers the longest flight left, about 80 m or 1.6 s, and also lets the rocket
  // remove itself before the last check.
  seconds(RocketMovementController::kLifeSeconds);
  EXPECT_FALSE(soldier->getComponent<NpcAgent>()->enabled()) << "the blast killed him, " << glm::distance(soldier->transform().position(), rack().transform().position()) << " m away";
  EXPECT_GT(GameManager::soldier_killed, killsBefore);
  EXPECT_TRUE(rt().findObjectsOfType<RocketMovementController>().empty());
}

}  // namespace
}  // namespace rl::test
