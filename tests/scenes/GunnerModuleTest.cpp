// The gunner module on the real mission scene with the records' own module weights
// (mixed operations on): its soldiers and vehicles, the module end waiting for the last
// of them, the vehicles' replacements, a kind that can't be placed, the switches between
// modules, and the vehicles driving at the player and shooting him.
#include "GunPostFixture.h"

#include "combat/CharacterDamage.h"
#include "enemies/EnemyVehicleHealth.h"
#include "enemies/VehicleDriver.h"
#include "enemies/VehicleGun.h"
#include "enemies/VehicleRiders.h"
#include "level/GameManager.h"
#include "level/GunnerHandler.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/fpskit/PlayerBody.h"
#include "scenes/HeliPrefabs.h"
#include "scenes/VehiclePrefabs.h"

#include <algorithm>

namespace rl::test {
namespace {

class GunnerModuleTest : public GunPostFixture {
 protected:
  std::vector<EnemyVehicleHealth*> vehicles(VehicleType type) {
    std::vector<EnemyVehicleHealth*> out;
    for (EnemyVehicleHealth* v : rt().findObjectsOfType<EnemyVehicleHealth>())
      if (v->Type == type && !v->destroyed() && v->gameObject().activeInHierarchy()) out.push_back(v);
    return out;
  }
  int objectsNamed(const std::string& name) {
    int n = 0;
    for (GameObject* o : rt().allObjects()) n += o->name() == name && !o->destroyPending();
    return n;
  }
  // The player's rounds, 12 points each, until it goes.
  void destroy(EnemyVehicleHealth& v) {
    for (int i = 0; i < 200 && !v.destroyed(); ++i) v.ApplyDamage(12.0f);
    ASSERT_TRUE(v.destroyed());
    frames(1);
  }
};

TEST_F(GunnerModuleTest, TheModuleWaitsForTheLastVehicleAndAKindThatCantBePlacedIsNotCounted) {
  openMixed(40);
  // A scene without a helicopter template: the record's helicopters are left out.
  waves().Heli.clear();
  waves().Start();
  reachTheGunPost();
  EXPECT_EQ(waves().TotalGunnerHelisInThisLevel, 0);
  const auto& g = waves().currentLevel().MachineGunners;
  EXPECT_EQ(waves().TotalGunnerHumveeInThisLevel, g.NumOfHumvees + g.NumOfPreSpawnHumvees);
  EXPECT_EQ(vehicles(VehicleType::Humvee).size(), static_cast<std::size_t>(g.NumOfPreSpawnHumvees));
  EXPECT_EQ(vehicles(VehicleType::EnemyCar).size(), static_cast<std::size_t>(g.NumOfPreSpawnTanks));

  killAllSoldiers();
  EXPECT_EQ(waves().TotalGunnerEnemiesInThisLevel, 0);
  EXPECT_FALSE(waves().InGunnerModule);
  EXPECT_FALSE(waves().switchPending()) << "the module ended with vehicles still out";

  // Each kill brings the next of its kind until the kind's total has come.
  int destroyed = 0;
  const int total = waves().TotalGunnerHumveeInThisLevel + waves().TotalGunnerTanksInThisLevel;
  for (int round = 0; round < 20; ++round) {
    std::vector<EnemyVehicleHealth*> left = vehicles(VehicleType::Humvee);
    for (EnemyVehicleHealth* t : vehicles(VehicleType::EnemyCar)) left.push_back(t);
    if (left.empty()) break;
    EXPECT_FALSE(waves().switchPending()) << "after " << destroyed << " vehicles";
    destroy(*left.front());
    ++destroyed;
  }
  EXPECT_EQ(destroyed, total);
  EXPECT_TRUE(waves().switchPending()) << "the last vehicle did not end the module";
  EXPECT_EQ(objectsNamed(kHumveeWreckPrefab) + objectsNamed(kTankWreckPrefab), total);
}

TEST_F(GunnerModuleTest, PreSpawnOneWithTwoReplacementsPlacesThreeAtTheKindsFirstPoint) {
  openMixed(40);
  MachineGunWaveInfo& g = waves().currentLevel().MachineGunners;
  g.NumOfPreSpawnHumvees = 1;
  g.NumOfHumvees = 2;
  g.NumOfPreSpawnTanks = g.NumOfTanks = 0;
  waves().Start();  // the totals of the record as it now stands
  ASSERT_EQ(waves().TotalGunnerHumveeInThisLevel, 3);
  reachTheGunPost();
  const Vec3 first = starter().SelectedGunnerSpawningInfo.humveePoints.front()->position();
  for (int placed = 1; placed <= 3; ++placed) {
    std::vector<EnemyVehicleHealth*> out = vehicles(VehicleType::Humvee);
    ASSERT_EQ(out.size(), 1u) << "humvee " << placed;
    EXPECT_EQ(waves().HumveeesSpawned, placed);
    if (placed > 1) {
      const Vec3 at = out.front()->transform().position();
      EXPECT_LT(std::hypot(at.x - first.x, at.z - first.z), 0.5f) << "replacement " << placed - 1;
    }
    destroy(*out.front());
  }
  EXPECT_TRUE(vehicles(VehicleType::Humvee).empty());
  EXPECT_EQ(waves().HumveeesSpawned, 3);
}

TEST_F(GunnerModuleTest, ATankHitByManyPelletsInOneFrameReportsOnceAndLeavesOneWreck) {
  openMixed(40);
  reachTheGunPost();
  std::vector<EnemyVehicleHealth*> tanks = vehicles(VehicleType::EnemyCar);
  ASSERT_FALSE(tanks.empty());
  const int before = waves().TotalGunnerTanksInThisLevel;
  const int placedBefore = waves().TanksSpawned;
  EnemyVehicleHealth& tank = *tanks.front();
  tank.hitPoints = 30.0f;
  for (int pellet = 0; pellet < 9; ++pellet) tank.ApplyDamage(12.0f);  // one shotgun shot
  frames(1);
  EXPECT_EQ(waves().TotalGunnerTanksInThisLevel, before - 1);
  EXPECT_EQ(objectsNamed(kTankWreckPrefab), 1);
  EXPECT_EQ(waves().TanksSpawned, placedBefore + 1) << "one replacement for one kill";
}

// A helicopter the wave system never placed (one from the console) is shot down: the
// counts stand, and the module still ends on its own vehicles, not before.
TEST_F(GunnerModuleTest, AVehicleTheMissionNeverCountedLeavesTheCountsAlone) {
  openMixed(40);
  reachTheGunPost();
  EnemyWaveSystem& w = waves();
  const int helis = w.TotalGunnerHelisInThisLevel, humvees = w.TotalGunnerHumveeInThisLevel,
            tanks = w.TotalGunnerTanksInThisLevel, soldiers = w.TotalGunnerEnemiesInThisLevel;
  ASSERT_GT(helis, 0);
  std::vector<EnemyVehicleHealth*> counted = vehicles(VehicleType::Heli);
  ASSERT_FALSE(counted.empty());
  const int placedBefore = w.HelisSpawned;

  // The console's way: a helicopter at the route start.
  GameObject* route = rt().findWithTag("heli_follow_point_s");
  ASSERT_NE(route, nullptr);
  for (int stray = 0; stray < helis + 2; ++stray) {
    GameObject& extra = rt().instantiate(*rt().findPrefab(kEnemyHeliPrefab), route->transform().position(),
                                         Quat(1, 0, 0, 0));
    frames(1);
    destroy(*extra.getComponentInChildren<EnemyVehicleHealth>());
  }
  EXPECT_EQ(w.TotalGunnerHelisInThisLevel, helis);
  EXPECT_EQ(w.TotalGunnerHumveeInThisLevel, humvees);
  EXPECT_EQ(w.TotalGunnerTanksInThisLevel, tanks);
  EXPECT_EQ(w.TotalGunnerEnemiesInThisLevel, soldiers);
  EXPECT_EQ(w.HelisSpawned, placedBefore) << "an uncounted kill brought a replacement";
  EXPECT_TRUE(w.InGunnerModule);
  EXPECT_FALSE(w.switchPending());

  // One of the mission's own still counts, once.
  destroy(*counted.front());
  EXPECT_EQ(w.TotalGunnerHelisInThisLevel, helis - 1);
}

TEST_F(GunnerModuleTest, WeightsHalfOneZeroGoSniperThenAssaultThenWin) {
  openMixed(30);
  const CombinedGamePlayLevels& level = waves().currentLevel();
  ASSERT_FLOAT_EQ(level.AssaultModuleChance, 0.5f);
  ASSERT_FLOAT_EQ(level.SniperModuleChance, 1.0f);
  ASSERT_FLOAT_EQ(level.MachineGunModuleChance, 0.0f);
  EXPECT_TRUE(waves().InSniperModule);
  killAllSoldiers();
  ASSERT_TRUE(waves().switchPending());
  seconds(3.0);
  EXPECT_TRUE(waves().InAssaulterModule) << "assault follows the sniper post (A > G)";
  EXPECT_FALSE(gui().ended());
  for (int round = 0; round < 40 && waves().InAssaulterModule; ++round) {
    killAllSoldiers();
    frames(1);
  }
  ASSERT_TRUE(waves().switchPending());
  EXPECT_FALSE(waves().IsMachineGunModuleDone);
  seconds(3.0);
  EXPECT_TRUE(gui().ended());
  EXPECT_TRUE(gui().won()) << "the gunner post is skipped (G = 0) and the mission won";
}

// The keys that walk move the player in the assault and at the gun post (he may step off
// it), but not at the sniper post: there he keeps to it, as on a phone.
TEST_F(GunnerModuleTest, TheSniperKeepsToHisPostWhereTheAssaultAndTheGunPostWalk) {
  openMixed(40);
  body().invulnerable = true;
  frames(30);
  auto walked = [&] {
    const Vec3 from = starter().Player->transform().position();
    input().setVirtualAxis("Vertical", 1.0f);
    input().pressVirtualButton("Jump");
    seconds(1.0);
    input().setVirtualAxis("Vertical", 0.0f);
    input().releaseVirtualButton("Jump");
    frames(1);
    const Vec3 to = starter().Player->transform().position();
    return std::hypot(to.x - from.x, to.z - from.z);
  };
  ASSERT_TRUE(waves().InSniperModule);
  EXPECT_LT(walked(), 0.01f) << "the sniper walked off his post";
  killAllSoldiers();
  ASSERT_TRUE(waves().switchPending());
  seconds(3.0);
  ASSERT_TRUE(waves().InAssaulterModule);
  EXPECT_GT(walked(), 0.5f) << "the assault did not walk";
  for (int round = 0; round < 40 && !waves().switchPending(); ++round) killAllSoldiers();
  ASSERT_TRUE(waves().switchPending());
  seconds(3.0);
  ASSERT_TRUE(waves().InGunnerModule);
  EXPECT_GT(walked(), 0.5f) << "the gunner could not step off his post";
}

TEST_F(GunnerModuleTest, OffByDefaultEveryRecordIsASniperMission) {
  openMission(40);
  EXPECT_FLOAT_EQ(waves().currentLevel().MachineGunModuleChance, 0.0f);
  EXPECT_FLOAT_EQ(waves().currentLevel().AssaultModuleChance, 0.0f);
  EXPECT_FLOAT_EQ(waves().currentLevel().SniperModuleChance, 1.0f);
}

TEST_F(GunnerModuleTest, VehiclesDriveAtThePostHaltInRangeAndTheirFireHurtsThePlayer) {
  openMixed(40);
  reachTheGunPost();
  std::vector<EnemyVehicleHealth*> all = vehicles(VehicleType::Humvee);
  for (EnemyVehicleHealth* t : vehicles(VehicleType::EnemyCar)) all.push_back(t);
  ASSERT_FALSE(all.empty());
  const Vec3 post = starter().Player->transform().position();
  auto flat = [&](const Vec3& p) { return std::hypot(p.x - post.x, p.z - post.z); };
  std::vector<float> start;
  for (EnemyVehicleHealth* v : all) start.push_back(flat(v->transform().position()));
  const float health = body().hitPoints + body().armour;
  seconds(4.0);
  for (std::size_t i = 0; i < all.size(); ++i) {
    ASSERT_FALSE(all[i]->destroyed());
    auto& driver = *all[i]->getComponent<VehicleDriver>();
    EXPECT_GT(driver.travelled(), 3.0f) << all[i]->gameObject().name() << " stood still";
    EXPECT_LT(flat(all[i]->transform().position()), start[i]) << all[i]->gameObject().name();
  }
  // A humvee put where its gun bears on the post: it halts and its rounds reach him.
  EnemyVehicleHealth& humvee = *vehicles(VehicleType::Humvee).front();
  Vec3 toPost = glm::normalize(Vec3(post.x, 0, post.z) - Vec3(humvee.transform().position().x, 0,
                                                               humvee.transform().position().z));
  humvee.transform().setPosition(post - toPost * 60.0f + Vec3(0, 0, 0));
  seconds(10.0);
  EXPECT_TRUE(humvee.getComponent<VehicleDriver>()->halted());
  NpcShooter* gun = humvee.gameObject().getComponentInChildren<NpcShooter>();
  ASSERT_NE(gun, nullptr);
  EXPECT_GT(gun->shotsFired(), 0);
  EXPECT_GT(gun->playerHits(), 0);
  EXPECT_LT(body().hitPoints + body().armour, health);
}

// The classic flow: the station opens after the last classic wave; walking into it
// starts its machine-gun waves at its own points, each wave follows the last one's fall,
// and the fall of the last wave wins.
TEST_F(GunnerModuleTest, WalkingIntoAGunStationStartsItsWavesAndTheLastWaveWins) {
  openMission(3);
  EnemyWaveSystem& w = waves();
  w.IsCombinedGamePlay = false;
  w.MachineGunInstantiated = true;
  w.MyLevels[GameManager::level_no].MachinGunWaves = {{3, 0}, {2, 0}};
  ASSERT_FALSE(starter().Gunners.empty());
  Transform& station = *starter().Gunners.front().station;
  station.gameObject().setActive(true);
  GunnerHandler& handler = *station.gameObject().getComponentInChildren<GunnerHandler>();
  ASSERT_TRUE(handler.ThisGunnerObj && handler.ThisGunnerObj->activeSelf());
  EXPECT_TRUE(handler.ObjsToOnOnGunner.front()->activeSelf()) << "the beacon shows while the station waits";
  frames(5);
  EXPECT_FALSE(handler.Called) << "nobody walked in";

  starter().Player->transform().setPosition(station.position());
  frames(5);
  ASSERT_TRUE(handler.Called);
  EXPECT_FALSE(handler.ThisGunnerObj->activeSelf());
  EXPECT_FALSE(handler.ObjsToOnOnGunner.front()->activeSelf());
  const auto& points = starter().Gunners.front().enemyPoints;
  for (int wave = 0; wave < 2; ++wave) {
    SCOPED_TRACE(wave);
    EXPECT_EQ(w.MachineGunWavesSpawned, wave + 1);
    ASSERT_EQ(w.EnemySpawned.size(), wave == 0 ? 3u : 2u);
    for (const auto& e : w.EnemySpawned) {
      EXPECT_TRUE(e->getComponent<NpcAgent>()->allowAttack);
      const Vec3 at = e->transform().position();
      EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const Ref<Transform>& p) {
        return std::hypot(p->position().x - at.x, p->position().z - at.z) < 0.05f;
      })) << "a soldier off the station's points";
    }
    // Walking out and in again starts nothing more.
    starter().Player->transform().setPosition(station.position() + Vec3(0, 0, 30));
    frames(3);
    starter().Player->transform().setPosition(station.position());
    frames(3);
    EXPECT_EQ(w.MachineGunWavesSpawned, wave + 1);
    EXPECT_FALSE(gui().ended());
    std::vector<Ref<GameObject>> batch = w.EnemySpawned;
    for (const auto& e : batch)
      e->getComponent<CharacterDamage>()->ApplyDamage(1000.0f, axis::kForward, e->transform().position(), {},
                                                      true, false, nullptr, 0.0f);
    frames(1);
  }
  EXPECT_TRUE(gui().ended());
  EXPECT_TRUE(gui().won());
}

// Two soldiers ride on each humvee and tank. Destroyed with them aboard, the vehicle
// strikes them off the NPC roster before it goes, and takes them with it; neither their
// boarding nor their end touches the waves' soldier count.
TEST_F(GunnerModuleTest, RidersBoardEachVehicleAndDieWithItUncountedByTheWaves) {
  openMixed(40);
  reachTheGunPost();
  NpcRoster& roster = *NpcRoster::find(rt());
  for (VehicleType type : {VehicleType::Humvee, VehicleType::EnemyCar}) {
    SCOPED_TRACE(type == VehicleType::Humvee ? "humvee" : "tank");
    std::vector<EnemyVehicleHealth*> left = vehicles(type);
    ASSERT_FALSE(left.empty());
    EnemyVehicleHealth& v = *left.front();
    VehicleRiders* riders = v.getComponent<VehicleRiders>();
    ASSERT_NE(riders, nullptr);
    ASSERT_EQ(riders->riders().size(), 2u);
    EXPECT_TRUE(v.EnemyPlayer_NotTurret);
    EXPECT_EQ(v.ChildAI.size(), 2u) << "the health did not find its riders aboard";
    std::vector<NpcAgent*> agents;
    for (const auto& r : riders->riders()) {
      ASSERT_TRUE(r);
      EXPECT_EQ(r->transform().parent(), &v.transform()) << "a rider is not aboard";
      EXPECT_GT(r->transform().position().y, v.transform().position().y + 1.5f) << "a rider is not up on it";
      agents.push_back(r->getComponent<NpcAgent>());
      EXPECT_TRUE(roster.contains(*agents.back())) << "a rider is not a live NPC";
      EXPECT_FALSE(agents.back()->allowAttack) << "a rider fires from the moving vehicle";
    }
    const std::vector<Ref<CharacterDamage>> aboard = riders->riders();  // outlives the vehicle
    const int soldiers = waves().TotalGunnerEnemiesInThisLevel;
    // The killing hit: in the same frame the riders are off the roster, the vehicle going.
    while (!v.destroyed()) v.ApplyDamage(12.0f);
    for (NpcAgent* a : agents) EXPECT_FALSE(roster.contains(*a));
    EXPECT_TRUE(v.gameObject().destroyPending());
    frames(1);
    for (const auto& r : aboard) EXPECT_FALSE(r) << "a rider outlived his vehicle";
    EXPECT_EQ(waves().TotalGunnerEnemiesInThisLevel, soldiers);
  }
}

// A humvee that halts where its gun bears on the post puts its riders down beside it: on
// the ground, in the crowd, free to fire. The vehicle's end no longer takes them, and a
// rider shot dead is not counted off the waves' soldiers.
TEST_F(GunnerModuleTest, RidersGetDownWhenTheirVehicleHaltsAndFightOnFoot) {
  openMixed(40);
  reachTheGunPost();
  EnemyVehicleHealth& humvee = *vehicles(VehicleType::Humvee).front();
  VehicleRiders& riders = *humvee.getComponent<VehicleRiders>();
  // On its way in it throws up dust.
  seconds(2.0);
  ASSERT_FALSE(humvee.getComponent<VehicleDriver>()->halted());
  ASSERT_TRUE(humvee.getComponent<VehicleDriver>()->dust);
  EXPECT_GT(humvee.getComponent<VehicleDriver>()->dust->rateOverTime, 0.0f) << "no dust behind it as it drives";
  const Vec3 post = starter().Player->transform().position();
  const Vec3 from = humvee.transform().position();
  const Vec3 toPost = glm::normalize(Vec3(post.x - from.x, 0, post.z - from.z));
  humvee.transform().setPosition(post - toPost * 60.0f);
  VehicleDriver& driver = *humvee.getComponent<VehicleDriver>();
  for (int i = 0; i < 60 * 12 && !riders.dismounted(); ++i) frames(1);
  ASSERT_TRUE(driver.halted());
  ASSERT_TRUE(riders.dismounted()) << "the humvee halted and nobody got down";
  EXPECT_TRUE(humvee.ChildAI.empty());
  seconds(8.0);
  int shots = 0;
  for (const auto& r : riders.riders()) {
    ASSERT_TRUE(r);
    const Vec3 at = r->transform().position();
    EXPECT_EQ(r->transform().parent(), nullptr);
    EXPECT_LT(glm::length(Vec3(at.x, 0, at.z) - Vec3(humvee.transform().position().x, 0, humvee.transform().position().z)),
              12.0f) << "he walked off";
    EXPECT_LT(at.y, humvee.transform().position().y + 1.0f) << "he is still up on it";
    EXPECT_TRUE(r->getComponent<NavAgent>()->enabled());
    EXPECT_TRUE(r->getComponent<NpcAgent>()->allowAttack);
    shots += r->getComponent<NpcShooter>()->shotsFired();
  }
  EXPECT_GT(shots, 0) << "the riders never fired on foot";
  EXPECT_EQ(driver.dust->rateOverTime, 0.0f) << "dust from a vehicle standing still";

  // The roll outlives the humvee's components.
  const std::vector<Ref<CharacterDamage>> onFoot = riders.riders();
  destroy(humvee);
  NpcRoster& roster = *NpcRoster::find(rt());
  const int soldiers = waves().TotalGunnerEnemiesInThisLevel;
  for (const auto& r : onFoot) {
    ASSERT_TRUE(r) << "a rider on foot died with the humvee";
    EXPECT_TRUE(roster.contains(*r->getComponent<NpcAgent>()));
  }
  CharacterDamage& first = *onFoot.front();
  first.ApplyDamage(1000.0f, axis::kForward, first.transform().position() - axis::kForward * 50.0f, {}, true, false,
                    nullptr, 0.0f);
  frames(1);
  EXPECT_TRUE(first.isDead());
  EXPECT_EQ(waves().TotalGunnerEnemiesInThisLevel, soldiers) << "a rider was counted off the waves' soldiers";
}

}  // namespace
}  // namespace rl::test
