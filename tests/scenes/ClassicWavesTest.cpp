// The older wave flow (--modules classic) on the real mission scene, reached the way the
// command line reaches it: the sniper post's first wave, the foot waves around the player,
// then a gun station opens; walking into it hands the player its machine gun on the
// station's mount and starts its machine-gun waves, and the last wave's fall wins.
#include "GunPostFixture.h"

#include "combat/GunMount.h"
#include "common/CampaignSettings.h"
#include "common/WeaponTypes.h"
#include "combat/WeaponConfig.h"
#include "level/GameManager.h"
#include "level/GunnerHandler.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/WeaponRack.h"

#include <cmath>

namespace rl::test {
namespace {

class ClassicWavesTest : public GunPostFixture {
 protected:
  // The soldiers of the latest batch, all shot down in one frame.
  void killBatch() {
    std::vector<Ref<GameObject>> batch = waves().EnemySpawned;
    ASSERT_FALSE(batch.empty());
    for (const auto& e : batch)
      if (e)
        if (auto* c = e->getComponent<CharacterDamage>(); c && !c->isDead())
          c->ApplyDamage(1000.0f, axis::kForward, e->transform().position() - axis::kForward * 50.0f, {}, true,
                         false, nullptr, 0.0f);
    frames(1);
  }
};

TEST_F(ClassicWavesTest, FootWavesOpenAGunStationWhoseLastMachineGunWaveWins) {
  CampaignSettings::classicWaves = true;
  openMission(3);
  tapToStart();
  EnemyWaveSystem& w = waves();
  ASSERT_FALSE(w.IsCombinedGamePlay);
  body().invulnerable = true;
  const LEVELS& level = w.MyLevels[GameManager::level_no];
  ASSERT_EQ(level.NumOfWaves.size(), 2u);
  ASSERT_EQ(level.MachinGunWaves.size(), 1u);

  // The sniper post's wave, then the second foot wave around the player.
  ASSERT_GT(w.TotalEnemiesSpawned, 0);
  EXPECT_EQ(w.WaveSpawned, 1);
  killBatch();
  EXPECT_EQ(w.WaveSpawned, 2) << "no foot wave after the first";
  EXPECT_FALSE(w.MachineGunInstantiated);
  const Vec3 player = starter().Player->transform().position();
  for (const auto& e : w.EnemySpawned) {
    ASSERT_TRUE(e);
    if (e->getComponent<NpcAgent>()->sniper) continue;
    const float d = glm::distance(e->transform().position(), player);
    EXPECT_GE(d, w.MinDistEnemiesFromPlayer[3] - 0.5f);
    EXPECT_LE(d, w.MaxDistEnemiesFromPlayer[3] + 0.5f);
  }
  EXPECT_FALSE(gui().ended());
  killBatch();

  // A station opens; nothing more starts until the player walks in.
  ASSERT_TRUE(w.MachineGunInstantiated) << "no gun station after the last foot wave";
  Transform& station = *starter().Gunners[w.MachineGunSelectedNum].station;
  ASSERT_TRUE(station.gameObject().activeSelf());
  GunnerHandler& handler = *station.gameObject().getComponentInChildren<GunnerHandler>();
  frames(10);
  EXPECT_FALSE(handler.Called);
  EXPECT_EQ(w.MachineGunWavesSpawned, 0);
  EXPECT_FALSE(gui().ended());

  starter().Player->transform().setPosition(station.position());
  frames(5);
  ASSERT_TRUE(handler.Called);
  EXPECT_EQ(w.MachineGunWavesSpawned, 1);
  EXPECT_EQ(static_cast<int>(w.EnemySpawned.size()), level.MachinGunWaves[0].NumOfEnemiesInWave);
  seconds(1.0);
  EXPECT_EQ(weaponClassOf(rack().currentWeapon), WeaponTypes::Gunner) << "weapon " << rack().currentWeapon;
  GunMount& mount = *starter().Player->getComponent<GunMount>();
  EXPECT_TRUE(mount.mounted()) << "the station's gun is on no mount";
  const Vec3 f = station.forward();
  const float facing = glm::degrees(std::atan2(f.x, f.z));
  EXPECT_NEAR(std::remainder(mount.centreYaw() - facing, 360.0f), 0.0f, 0.01f);

  killBatch();
  EXPECT_TRUE(gui().ended());
  EXPECT_TRUE(gui().won()) << "the last machine-gun wave fell and the mission goes on";
}

}  // namespace
}  // namespace rl::test
