/*
 * Pins the rules that choose a level record, count enemies, test a distance band and draw an
 * environment. The drawing rules take their numbers from the shared Random, so their tests seed it
 * first and judge many results by the range or set they fall in, not by an exact sequence. The
 * counting and band tests build their input in place and need no seed.
 */
#include "RuntimeFixture.h"

#include "level/LevelChoice.h"
#include "platform/core/Random.h"

#include <set>

namespace rl::test {
namespace {

TEST(LevelChoiceTest, LevelBelowTheRecordCountIsTheIndex) {
  Random::seed(1);
  EXPECT_EQ(chooseLevelRecord(1, 61), 1);
  EXPECT_EQ(chooseLevelRecord(60, 61), 60);
  EXPECT_EQ(chooseLevelRecord(4, 5), 4);
}

TEST(LevelChoiceTest, LevelAtOrPastTheEndDrawsFromTheFourBeforeTheLast) {
  for (std::size_t n : {5u, 61u}) {
    for (int level : {static_cast<int>(n), static_cast<int>(n) + 1, 500}) {
      Random::seed(99 + level);
      std::set<int> seen;
      for (int i = 0; i < 400; ++i) seen.insert(chooseLevelRecord(level, n));
      // With 5 records last is 4 and the draws must cover exactly 0 to 3; with 61 they cover 56 to
      // 59. The last record itself must not turn up.
      int last = static_cast<int>(n) - 1;
      EXPECT_EQ(seen, (std::set<int>{last - 4, last - 3, last - 2, last - 1})) << "n " << n << " level " << level;
    }
  }
}

TEST(LevelChoiceTest, ShortListNeverGivesAnIndexOutsideIt) {
  Random::seed(3);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(chooseLevelRecord(9, 1), 0);
    // With 3 records, four before the last would begin at -2, so only 0 and 1 may come out.
    int index = chooseLevelRecord(9, 3);
    EXPECT_TRUE(index == 0 || index == 1) << index;
  }
}

TEST(LevelChoiceTest, SniperCountTakesTheFirstWaveAndTheSum) {
  CombinedGamePlayLevels level;
  level.Snipers = {{"a", 3}, {"b", 5}, {"c", 2}};
  // The first entry gives 3 and the sum is 3 + 5 + 2 = 10.
  SniperCounts counts = countSniperEnemies(level);
  EXPECT_EQ(counts.TotalSniperEnemiesInThisWave, 3);
  EXPECT_EQ(counts.TotalSniperEnemies, 10);
  EXPECT_EQ(countSniperEnemies(CombinedGamePlayLevels{}).TotalSniperEnemies, 0);
}

TEST(LevelChoiceTest, ModuleTotalsPairEachKindWithItsOwnPreSpawn) {
  CombinedGamePlayLevels level;
  level.Assaulters = {3, 4};
  // Every field distinct, so a total taken from a neighbour's field shows.
  level.MachineGunners = {10, 20, 30, 40, 1, 2, 3, 4};
  // The totals are 10+1, 20+2, 30+4 and 40+3: the last two pre-spawn values stand in the opposite
  // order to the tank and helicopter counts.
  ModuleTotals t = moduleTotals(level);
  EXPECT_EQ(t.TotalAssaulterEnemiesInThisLevel, 7);
  EXPECT_EQ(t.TotalGunnerEnemiesInThisLevel, 11);
  EXPECT_EQ(t.TotalGunnerHumveeInThisLevel, 22);
  EXPECT_EQ(t.TotalGunnerTanksInThisLevel, 34);
  EXPECT_EQ(t.TotalGunnerHelisInThisLevel, 43);
}

TEST(LevelChoiceTest, DistanceBand) {
  struct Case {
    float d, lo, hi;
    bool inside;
  };
  // Both ends belong to the band, and an upper limit of 0 means none: 1000 passes 30-0 while 29
  // still fails the lower limit.
  for (const Case& c : {Case{50, 10, 50, true}, Case{10, 10, 50, true}, Case{50.01f, 10, 50, false},
                        Case{9.99f, 10, 50, false}, Case{1000, 30, 0, true}, Case{30, 30, 0, true},
                        Case{29, 30, 0, false}, Case{0, 0, 0, true}})
    EXPECT_EQ(insideDistanceBand(c.d, c.lo, c.hi), c.inside) << c.d << " in " << c.lo << "-" << c.hi;
}

TEST(LevelChoiceTest, EnvironmentAndSetsAreDrawnIndependently) {
  // As the level starter has them: three environments, no assault sets, four sniper sets
  // and three gunner sets.
  const EnvironmentCounts counts{3, 0, 4, 3};
  Random::seed(7);
  std::set<std::size_t> envs, snipers;
  bool differs = false;
  for (int i = 0; i < 300; ++i) {
    EnvironmentChoice c = chooseEnvironment(counts);
    // The lines below dereference these selections, so an empty one has to end the test here.
    ASSERT_TRUE(c.environment && c.sniperSet && c.gunnerSet);
    EXPECT_FALSE(c.assaultSet) << "an empty set list leaves its selection empty";
    EXPECT_LT(*c.environment, counts.environments);
    envs.insert(*c.environment);
    snipers.insert(*c.sniperSet);
    // Environments and gunner sets both number three, so one shared index would make them equal in
    // every round; a single difference disproves that.
    differs = differs || *c.gunnerSet != *c.environment;
  }
  EXPECT_EQ(envs.size(), 3u);
  EXPECT_EQ(snipers.size(), 4u);
  EXPECT_TRUE(differs) << "the gunner set must not follow the environment";
}

}  // namespace
}  // namespace rl::test
