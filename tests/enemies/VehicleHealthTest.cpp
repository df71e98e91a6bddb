// Vehicle health: smoke, the wreck, the kill report and the riders, for both kinds of
// health, hit by the rounds of the player's weapons (10 to 14 points each).
#include "RuntimeFixture.h"

#include "combat/BattleReports.h"
#include "combat/CharacterDamage.h"
#include "common/MissionStatics.h"
#include "enemies/EnemyVehicleHealth.h"
#include "enemies/hi_EnemyVehicleHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"

#include <string>
#include <vector>

namespace rl::test {
namespace {

// The wave system's side of it, as a record of what it was told.
class ReportLog : public Component, public BattleReports {
 public:
  // Reports are kept in order of arrival, as the kind of kill and the number passed with it, so
  // one comparison catches a missing, repeated or wrong report.
  std::vector<std::string> reports;
  void EnemyDiedNew(bool) override { reports.push_back("soldier"); }
  void CompanionDiedTdm() override { reports.push_back("companion"); }
  void ExplosionEffect(float, float, float) override { reports.push_back("blast"); }
  void HumveeKilled(int at) override { reports.push_back("humvee " + std::to_string(at)); }
  void HeliKilled(int at) override { reports.push_back("heli " + std::to_string(at)); }
  void TankKilled(int at) override { reports.push_back("tank " + std::to_string(at)); }
};

class VehicleHealthTest : public RuntimeFixture {
 protected:
  // The mission tallies are static and outlive the fixture, so they are reset here to keep one
  // test's kills out of the next.
  ~VehicleHealthTest() override { MissionStatics::resetStatics(); }
  VehicleHealthTest() {
    GameObject& waves = rt().createObject("WaveSystem");
    // No test hands the log to a vehicle: it is there to be found in the scene, tag included, so
    // it is created before any vehicle.
    waves.setTag("wavesystem");
    log_ = &waves.addComponent<ReportLog>();
    roster_ = &rt().createObject("Roster").addComponent<NpcRoster>();
    rt().registerPrefab({"wreck", [](GameObject&) {}});
  }

  // A vehicle with two riders on it, its smoke off.
  EnemyVehicleHealth& vehicle(VehicleType type, float hitPoints, bool riders) {
    GameObject& v = rt().createObject("Vehicle");
    auto& health = v.addComponent<EnemyVehicleHealth>();
    health.Type = type;
    health.hitPoints = hitPoints;
    health.destroyedObj = "wreck";
    health.EnemyPlayer_NotTurret = riders;
    GameObject& smoke = rt().createObject("Smoke", &v.transform());
    // Smoke starts switched off, so finding it active later means the health component turned it
    // on.
    smoke.setActive(false);
    health.smoke_part = &smoke;
    for (int i = 0; i < 2; ++i) {
      GameObject& rider = rt().createObject("Rider", &v.transform());
      auto& agent = rider.addComponent<NpcAgent>();
      // The roster is set before the first frame runs; after the frame at the end of this helper
      // the riders are expected to be on it.
      agent.roster = roster_;
      rider.addComponent<CharacterDamage>().AIComponent = agent;
      riders_.push_back(&agent);
    }
    frames(1);
    return health;
  }
  int wrecks() {
    int n = 0;
    // Wrecks are told by the prefab's name, and those of earlier cases stay in the scene, so
    // callers compare counts from before and after.
    for (GameObject* o : rt().allObjects()) n += o->name() == "wreck";
    return n;
  }

  ReportLog* log_ = nullptr;
  NpcRoster* roster_ = nullptr;
  std::vector<NpcAgent*> riders_;
};

TEST_F(VehicleHealthTest, SmokeWreckReportAndRidersByKind) {
  struct Case {
    const char* name;
    VehicleType type;
    float hitPoints;
    std::vector<float> hits;  // all in one frame
    // The smoke value is compared only for vehicles that survive.
    bool smoke, destroyed;
    std::vector<std::string> reports;
  };
  // The totals sit on the edges: 24 less 12 twice is 0 and destroys, while 25 leaves 1 and
  // doesn't. The pellet blast takes 20 to 6, then -8, and the two hits after that must not report
  // again. For the helicopter down, the fifteenth round of 14 brings 210 to exactly 0.
  const Case cases[] = {
      {"a helicopter badly hit smokes", VehicleType::Heli, 205, {10}, true, false, {}},
      {"a humvee never smokes", VehicleType::Humvee, 205, {10}, false, false, {}},
      {"a tank never smokes", VehicleType::EnemyCar, 150, {12}, false, false, {}},
      {"exactly nothing left destroys", VehicleType::Humvee, 24, {12, 12}, false, true, {"humvee 0"}},
      {"one point left does not", VehicleType::Humvee, 25, {12, 12}, false, false, {}},
      {"a pellet blast: one wreck, one report", VehicleType::EnemyCar, 20, {14, 14, 14, 14}, false, true,
       {"tank 0"}},
      {"a helicopter down", VehicleType::Heli, 210, {14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14},
       true, true, {"heli 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_->reports.clear();
    // vehicle() appends to riders_, so it is emptied to leave only this case's two.
    riders_.clear();
    EnemyVehicleHealth& v = vehicle(c.type, c.hitPoints, true);
    GameObject* smoke = v.smoke_part.get();
    std::vector<NpcAgent*> riders = riders_;
    for (NpcAgent* r : riders) EXPECT_TRUE(roster_->contains(*r));
    const int before = wrecks();
    const int humveesBefore = MissionStatics::humvee_destroyed;
    // No frame runs between the hits, so rounds that land after the killing one still reach the
    // same component.
    for (float h : c.hits) v.ApplyDamage(h);
    // The result screen's tally of the mission's humvees, once for each.
    EXPECT_EQ(MissionStatics::humvee_destroyed - humveesBefore,
              c.destroyed && c.type == VehicleType::Humvee ? 1 : 0);
    if (!c.destroyed) {
      EXPECT_EQ(smoke->activeSelf(), c.smoke);
      EXPECT_FALSE(v.destroyed());
    } else {
      // The riders left the roster before the vehicle (and they with it) went.
      for (NpcAgent* r : riders) EXPECT_FALSE(roster_->contains(*r));
    }
    EXPECT_EQ(log_->reports, c.reports);
    frames(1);
    // The wreck is counted a frame after the hits, and a destroyed vehicle must leave exactly one
    // however many rounds followed.
    EXPECT_EQ(wrecks() - before, c.destroyed ? 1 : 0);
  }
}

// Smoke here depends on hit points alone: 210 less 10 leaves 200 and shows nothing, one more point
// leaves 199 and turns it on, and the last 199 bring it to exactly zero.
TEST_F(VehicleHealthTest, TheSimplerHealthSmokesForAnyVehicleAndReportsNothing) {
  GameObject& v = rt().createObject("Car");
  auto& health = v.addComponent<hi_EnemyVehicleHealth>();
  health.hitPoints = 210;
  health.destroyedObj = "wreck";
  GameObject& smoke = rt().createObject("Smoke", &v.transform());
  smoke.setActive(false);
  health.smoke_part = &smoke;
  frames(1);
  health.ApplyDamage(10);
  EXPECT_FALSE(smoke.activeSelf()) << "200 left: not yet";
  health.ApplyDamage(1);
  EXPECT_TRUE(smoke.activeSelf());
  health.ApplyDamage(199);
  EXPECT_TRUE(health.destroyed()) << "exactly nothing left";
  // The vehicle is already destroyed, so this round must not leave a second wreck.
  health.ApplyDamage(14);  // a round in the same frame
  frames(1);
  EXPECT_EQ(wrecks(), 1);
  // The fixture's log is in the scene, so a report would have had somewhere to go.
  EXPECT_TRUE(log_->reports.empty());
}

}  // namespace
}  // namespace rl::test
