/*
 * Covers the rules behind a wave: which spawn points are drawn, which candidates lie in a distance
 * band, which weapon module follows the one that ended, and which enemies hunt or attack. The
 * first three are tried through plain function calls with tables of inputs. The enemy tests need
 * the runtime fixture, since they create game objects with agents, put them into EnemySpawned and
 * then call the wave system's list operations.
 */
#include "RuntimeFixture.h"

#include "level/EnemyWaveSystem.h"
#include "level/ModuleSwitch.h"
#include "level/PointDraws.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fpskit/NpcAgent.h"

#include <set>

namespace rl::test {
namespace {

std::vector<int> draw(const std::vector<int>& accepted, int count) {
  return drawDistinctPoints(std::span<const int>(accepted), count);
}

TEST(WaveRulesTest, DistinctDrawsTakeCountPointsOrEveryAcceptedOne) {
  struct Case {
    std::vector<int> accepted;
    int count;
    std::size_t expectedSize;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6}, 4, 4},  // enough points: exactly N, all different
      {{1, 2, 3}, 3, 3},           // exactly enough
      {{1, 2, 3}, 5, 3},           // fewer accepted than wanted: every accepted point once
      {{1, 2, 3}, 1, 1},
      {{7}, 0, 1},        // the first draw always happens
      {{}, 3, 0},         // nothing accepted: nobody placed
      {{4, 4, 9}, 3, 2},  // a point listed twice is one point: the draw still ends
  };
  for (const Case& c : cases) {
    // The size and uniqueness must hold whatever order the draw takes, so each case is repeated
    // with twenty seeds.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      Random::seed(seed);
      std::vector<int> drawn = draw(c.accepted, c.count);
      EXPECT_EQ(drawn.size(), c.expectedSize) << "count " << c.count << " of " << c.accepted.size();
      std::set<int> unique(drawn.begin(), drawn.end());
      EXPECT_EQ(unique.size(), drawn.size()) << "a point was drawn twice";
      for (int p : drawn)
        EXPECT_NE(std::find(c.accepted.begin(), c.accepted.end(), p), c.accepted.end());
    }
  }
}

TEST(WaveRulesTest, DistinctDrawsReachEveryPoint) {
  const std::vector<int> accepted = {0, 1, 2, 3, 4, 5, 6, 7};
  std::set<int> seen;
  Random::seed(3);
  // Two of eight points are drawn per round, so 200 rounds give 400 picks, plenty for each point
  // to appear if none is shut out.
  for (int i = 0; i < 200; ++i)
    for (int p : draw(accepted, 2)) seen.insert(p);
  EXPECT_EQ(seen.size(), accepted.size());
}

TEST(WaveRulesTest, DistanceBandKeepsCandidateOrder) {
  const std::vector<Vec3> points = {{0, 0, 5}, {0, 0, 50}, {0, 0, 20}, {0, 0, 120}, {0, 0, 30}};
  // The candidates are positions themselves, so the accessor handed to the filter returns its
  // argument.
  auto pos = [](const Vec3& p) { return p; };
  auto band = [&](float mn, float mx) {
    return pointsInDistanceBand(std::span<const Vec3>(points), Vec3(0.0f), mn, mx, pos);
  };
  EXPECT_EQ(band(10, 40), (std::vector<Vec3>{{0, 0, 20}, {0, 0, 30}}));
  // The result follows the list and not the distance: 50, 120, 30. The point at exactly 30 counts
  // as inside.
  EXPECT_EQ(band(30, 0),
            (std::vector<Vec3>{{0, 0, 50}, {0, 0, 120}, {0, 0, 30}}));  // no upper bound
  EXPECT_EQ(band(0, 0).size(), points.size());
  EXPECT_TRUE(band(200, 300).empty());
}

TEST(WaveRulesTest, ModuleSwitchFollowsTheWeightsAndWhatHasRun) {
  using W = WeaponTypes;
  // Both started and weights are listed in the order assault, sniper, gunner.
  struct Case {
    W ended;
    ModulesStarted started;
    ModuleWeights weights;
    ModuleSwitch expected;
  };
  // A default ModuleSwitch stands for no further module: the mission is won.
  const ModuleSwitch won{};
  const ModuleSwitch toAssault{W::Assault, SwitchClip::None};
  const ModuleSwitch toSniper{W::Sniper, SwitchClip::BeforeSniper};
  const ModuleSwitch toGunner{W::Gunner, SwitchClip::BeforeGunner};
  // A module that has run is not entered again, and the ended module's own weight plays no part.
  // After the gunner with nothing else run, weights 2/1/3 compare assault 2 with sniper 1 and go
  // to assault, while 1/1/3 is a tie and wins. With a single module left, any weight above 0 in
  // these cases starts it and 0 ends the mission.
  const Case cases[] = {
      // After the gunner module.
      {W::Gunner, {true, true, true}, {1, 1, 1}, won},
      {W::Gunner, {false, true, true}, {0.5f, 1, 1}, toAssault},
      {W::Gunner, {false, true, true}, {0, 1, 1}, won},
      {W::Gunner, {true, false, true}, {1, 0.5f, 1}, toSniper},
      {W::Gunner, {true, false, true}, {1, 0, 1}, won},
      {W::Gunner, {false, false, true}, {2, 1, 3}, toAssault},
      {W::Gunner, {false, false, true}, {1, 2, 3}, toSniper},
      {W::Gunner, {false, false, true}, {1, 1, 3}, won},
      // After the sniper module.
      {W::Sniper, {false, true, true}, {0.5f, 1, 0}, toAssault},
      {W::Sniper, {true, true, false}, {1, 1, 0.5f}, toGunner},
      {W::Sniper, {true, true, false}, {1, 1, 0}, won},
      {W::Sniper, {false, true, false}, {0.5f, 1, 0}, toAssault},  // A > G
      {W::Sniper, {false, true, false}, {0, 1, 0}, won},  // the starter's override: sniper alone
      {W::Sniper, {false, true, false}, {0.3f, 1, 0.3f}, won},  // equal weights end the mission
      {W::Sniper, {false, true, false}, {0.2f, 1, 0.6f}, toGunner},
      // After the assault module.
      {W::Assault, {true, true, false}, {1, 1, 0}, won},  // the 0.5/1/0 level ends here
      {W::Assault, {true, true, false}, {1, 1, 2}, toGunner},
      {W::Assault, {true, false, true}, {1, 2, 1}, toSniper},
      {W::Assault, {true, false, false}, {1, 3, 2}, toSniper},
      {W::Assault, {true, false, false}, {1, 2, 3}, toGunner},
      {W::Assault, {true, false, false}, {1, 0, 0}, won},
  };
  for (const Case& c : cases) {
    ModuleSwitch got = nextModuleAfter(c.ended, c.started, c.weights);
    EXPECT_EQ(got, c.expected) << "ended " << static_cast<int>(c.ended) << " weights "
                               << c.weights.assault << "/" << c.weights.sniper << "/"
                               << c.weights.gunner;
  }
}

class HuntingTest : public RuntimeFixture {};

TEST_F(HuntingTest, TheFirstHalfRoundedUpHunts) {
  struct Case {
    int enemies;
    int hunters;
  };
  // Half rounded up is (n + 1) / 2 in whole numbers: 3 enemies give 2 hunters and 5 give 3. No
  // enemies must also pass without trouble.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{4, 2}, Case{5, 3}}) {
    // Each case gets its own wave system, so enemies from earlier cases are not in its list.
    EnemyWaveSystem& waves = rt().createObject("Waves").addComponent<EnemyWaveSystem>();
    std::vector<NpcAgent*> agents;
    for (int i = 0; i < c.enemies; ++i) {
      GameObject& e = rt().createObject("Enemy");
      agents.push_back(&e.addComponent<NpcAgent>());
      // The order of EnemySpawned decides who hunts, so agents is filled in step with it and the
      // two can be compared by index.
      waves.EnemySpawned.emplace_back(&e);
    }
    waves.StartAllEnemiesHuntPlayer();
    for (int i = 0; i < c.enemies; ++i)
      EXPECT_EQ(agents[i]->huntPlayer, i < c.hunters) << c.enemies << " enemies, #" << i;
  }
}

TEST_F(HuntingTest, ListOperationsSkipEnemiesThatAreGone) {
  EnemyWaveSystem& waves = rt().createObject("Waves").addComponent<EnemyWaveSystem>();
  GameObject& a = rt().createObject("A");
  GameObject& b = rt().createObject("B");
  NpcAgent& agentB = b.addComponent<NpcAgent>();
  a.addComponent<NpcAgent>();
  waves.EnemySpawned = {Ref<GameObject>(&a), Ref<GameObject>(&b)};
  // A is destroyed but its entry stays in EnemySpawned. The frame that follows lets the runtime
  // finish the removal, so the calls below meet a reference to an object that is gone and must
  // still reach B behind it.
  rt().destroy(a);
  frames(1);
  waves.MakeEneiesAllowAttack();
  EXPECT_TRUE(agentB.allowAttack);
  waves.StopAllEnemies();
  EXPECT_FALSE(agentB.allowAttack);
  waves.MakeEnemiesDisableAfterGameFail();
  EXPECT_FALSE(agentB.enabled());
  EXPECT_TRUE(agentB.playerDied);
  // A is gone and B has been stopped and disabled, so nobody is left to report as attacking.
  EXPECT_TRUE(waves.GiveAttackingEnemies().empty());
}

}  // namespace
}  // namespace rl::test
