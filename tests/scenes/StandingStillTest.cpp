#include "MissionFixture.h"

#include "level/DifficultyTable.h"
#include "level/SoldierFire.h"
#include "level/EnemyWaveSystem.h"
#include "level/LevelChoice.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/fpskit/PlayerBody.h"

#include <vector>

namespace rl::test {
namespace {

// The mission as a careless player plays it: the start tapped, then nothing. Played at
// a coarse fixed step (the soldiers' sight and bursts are paced in game seconds).
class StandingStillTest : public MissionFixture {
 protected:
  static constexpr double kStep = 1.0 / 30.0;

  void SetUp() override {
    MissionFixture::SetUp();
    store().setInt("MedKitUsed", 1);  // the med-kit lesson would pause the game at the first wound
  }

  // Game seconds of each death until the mission is lost or `limit` seconds have passed.
  std::vector<double> standStill(int level, double limit) {
    openMission(level);
    tapToStart();
    std::vector<double> deaths;
    body().onDeath.push_back([&] { deaths.push_back(rt().time().time()); });
    while (rt().time().time() < limit && !(gui().ended() && !gui().won())) seconds(1.0, kStep);
    return deaths;
  }
};

// A sniper who falls comes back where the soldiers were laid out to fight him: every life
// of a player who stands still ends about as fast as his first. (He used to come back on
// a firing position behind the crest of his hill, further off and half covered: his third
// life on level 60 lasted two and a half times his first.)
TEST_F(StandingStillTest, EveryLifeAtThePostLastsAboutAsLongAsTheFirst) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "three lives of a level-60 battle are too slow under the sanitizers";
#endif
  store().setFloat("PlayerArmour", 1.0f);
  std::vector<double> deaths = standStill(60, 15 * 60.0);
  ASSERT_EQ(deaths.size(), 3u) << "three lives were not lost in 15 minutes";
  EXPECT_TRUE(gui().ended() && !gui().won());
  const double first = deaths[0];
  // After a death the replay flies and the respawn waits 2 s before the next life.
  for (std::size_t i = 1; i < deaths.size(); ++i) {
    double life = deaths[i] - deaths[i - 1] - 3.0;
    EXPECT_LT(life, first * 1.6 + 5.0) << "life " << i + 1 << " lasted " << life << " s, the first " << first << " s";
  }
}

// From level 20 on, a player who stands still at his post loses the mission; the
// soldiers of the level fight by the level's row of the difficulty table.
TEST_F(StandingStillTest, FromLevelTwentyStandingStillLoses) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "minutes of battle are too slow under the sanitizers";
#endif
  constexpr double kMinutes = 12.0;
  std::vector<double> deaths = standStill(20, kMinutes * 60.0);
  SoldierFire fire = shippedDifficultyTable().forLevel(20);
  int soldiers = 0;
  for (const auto& e : waves().EnemySpawned) {
    if (!e) continue;
    ++soldiers;
    const NpcShooter& gun = *e->getComponent<NpcShooter>();
    EXPECT_FLOAT_EQ(gun.damage, fire.damage);
    EXPECT_FLOAT_EQ(gun.reactionTime, fire.reactionTime);
    EXPECT_FLOAT_EQ(gun.baseSpread, fire.baseSpread);
  }
  EXPECT_GT(soldiers, 0);
  EXPECT_EQ(rt().findObjectOfType<NpcRoster>()->maxFiring, maxFiringOf(fire));
  EXPECT_EQ(deaths.size(), 3u) << "standing still on level 20 survived " << kMinutes << " minutes";
  EXPECT_TRUE(gui().ended() && !gui().won());
}

// Every level the grid offers has its own record: level 300 plays record 300, with its
// waves, and the soldiers fight harder there than on level 1.
TEST_F(StandingStillTest, LevelThreeHundredPlaysItsOwnRecord) {
  openMission(300);
  EXPECT_EQ(waves().CurrentLevelSelected, 300);
  EXPECT_EQ(waves().currentLevel().Name, "Chapter 20 Level 15");
  tapToStart();
  frames(2);
  ASSERT_FALSE(waves().currentLevel().Snipers.empty());
  EXPECT_EQ(waves().TotalSniperEnemiesInThisWave, waves().currentLevel().Snipers.front().NumOfEnemies);
  EXPECT_EQ(static_cast<int>(waves().EnemySpawned.size()), waves().currentLevel().Snipers.front().NumOfEnemies);
  const NpcShooter& gun = *waves().EnemySpawned.front()->getComponent<NpcShooter>();
  EXPECT_FLOAT_EQ(gun.damage, shippedDifficultyTable().forLevel(300).damage);
  EXPECT_GT(gun.damage, shippedDifficultyTable().forLevel(1).damage);
}

}  // namespace
}  // namespace rl::test
