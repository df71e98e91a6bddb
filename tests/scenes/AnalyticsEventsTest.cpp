/*
 * Plays real missions and compares the analytics events queued in the outbox with the counters in
 * the save. A test first writes the counters that decide whether an event is due, then opens,
 * loses or wins a mission and reads the events back. Events and counters carry over from one
 * mission to the next within a test, so the expected sizes add up.
 */
#include "MissionFixture.h"

#include "ads/AdManager.h"
#include "ads/Analytics.h"
#include "ads/Get_Data_From_Server.h"
#include "platform/services/AnalyticsOutbox.h"

#include <string>
#include <vector>

namespace rl::test {
namespace {

// The analytics events of real missions, read back from the outbox in the save.
class AnalyticsEventsTest : public MissionFixture {
 protected:
  // The account name "P" becomes the prefix of the expected event names, as in P_Level_Start. Both
  // components go on the AdManager's object, where the last test finds them by tag.
  void SetUp() override {
    MissionFixture::SetUp();
    GameObject& ads = AdManager::ensure(rt()).gameObject();
    ads.addComponent<Get_Data_From_Server>().account_name_is = "P";
    ads.addComponent<Ads_Count_Analytics>();
  }

  // Reads the outbox afresh on each call. With no host or no outbox it gives an empty list, so a
  // size check fails cleanly instead of following a null pointer.
  std::vector<AnalyticsOutbox::Event> events() {
    AnalyticsHandler* host = AnalyticsHandler::instance();
    return host && host->outbox() ? host->outbox()->events() : std::vector<AnalyticsOutbox::Event>{};
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& e : events()) out.push_back(e.name);
    return out;
  }
  // With one life left, a single hit of 100000 ends the mission. A failed ASSERT here leaves only
  // this helper, and the calling test goes on.
  void loseMission(int level) {
    openMission(level);
    tapToStart();
    body().lives = 1;
    body().ApplyDamage(100000.0f, body().transform().position() + Vec3(0, 0, 20));
    seconds(3.0);
    ASSERT_TRUE(gui().level_fail_panel->activeSelf());
  }
  void winMission(int level) {
    openMission(level);
    tapToStart();
    rt().findObjectOfType<GameManager>()->CallGameWon();
    seconds(6.0);
    ASSERT_TRUE(gui().level_success_panel->activeSelf());
  }
};

TEST_F(AnalyticsEventsTest, EachLevelStartIsReportedOnceWhileLevelsAreStartedInOrder) {
  openMission(1);
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].name, "P_Level_Start");
  EXPECT_EQ(events()[0].params.at("level_number"), 1);
  // The counter holds the level whose start is reported next. At 2 it lets neither the replay of
  // level 1 nor the jump to level 3 through; level 2 matches and moves it to 3.
  EXPECT_EQ(store().getInt("level_start_count"), 2);

  openMission(1);  // a replay
  EXPECT_EQ(events().size(), 1u);
  openMission(3);  // a jump ahead pauses the reports
  EXPECT_EQ(events().size(), 1u);
  openMission(2);
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[1].params.at("level_number"), 2);
  EXPECT_EQ(store().getInt("level_start_count"), 3);
}

TEST_F(AnalyticsEventsTest, EarlyFailuresAreNumberedAndLaterOnesAreNot) {
  store().setInt("levels_unlocked", 6);
  store().setInt("level_start_count", 99);  // keep the start events out of the way
  loseMission(3);
  loseMission(3);
  std::vector<int> ordinals;
  for (const auto& e : events())
    if (e.name == "P_Level_no_3") ordinals.push_back(e.params.at("_Fail_count_is"));
  EXPECT_EQ(ordinals, (std::vector<int>{1, 2}));
  // The save keeps the number for the next failure: after failures 1 and 2 it stands at 3.
  EXPECT_EQ(store().getInt("level_no_3_fail_count"), 3);

  const size_t before = events().size();
  loseMission(6);
  EXPECT_EQ(events().size(), before);
  EXPECT_FALSE(store().has("level_no_6_fail_count"));
}

TEST_F(AnalyticsEventsTest, TheNewestLevelsCompletionIsReportedAndAReplaysIsNot) {
  // Level 2 is the newest one unlocked. Winning it raises the number to 3, which makes level 1 an
  // older level below.
  store().setInt("levels_unlocked", 2);
  store().setInt("level_start_count", 99);
  winMission(2);
  ASSERT_EQ(names(), (std::vector<std::string>{"P_Level_Complete"}));
  EXPECT_EQ(events()[0].params.at("level_number"), 2);
  EXPECT_EQ(store().getInt("levels_unlocked"), 3);

  winMission(1);
  EXPECT_EQ(events().size(), 1u) << "an older level's replay is not a completion";
}

TEST_F(AnalyticsEventsTest, AdsShownAreCountedByKindAndNothingMovesWithoutThePrefixSource) {
  openMission(5);  // the host, and no start event (the counter is at 1)
  auto* counter = rt().findWithTag(AdManager::kTag)->getComponent<Ads_Count_Analytics>();
  const int admobBefore = store().getInt("Admob_ad_count", 1);
  const int rewardBefore = store().getInt("Reward_ad_count", 1);
  const int homeBefore = store().getInt("Home_ad_count", 1);
  counter->Push_Ad_Data("reward");
  counter->Push_Ad_Data("reward");
  counter->Push_Ad_Data("home");
  counter->Push_Ad_Data("banner");  // no such kind
  EXPECT_EQ(names(), (std::vector<std::string>{"P_For_Reward", "P_For_Reward", "P_For_Home"}));
  // An event carries the count from before its own increment: starting at 1, two reward ads send 1
  // and 2 and leave 3 saved.
  EXPECT_EQ(events()[0].params.at("_Ad_count"), rewardBefore);
  EXPECT_EQ(events()[1].params.at("_Ad_count"), rewardBefore + 1);
  EXPECT_EQ(events()[2].params.at("_Ad_count"), homeBefore);
  EXPECT_EQ(store().getInt("Reward_ad_count"), rewardBefore + 2);
  EXPECT_EQ(store().getInt("Home_ad_count"), homeBefore + 1);
  EXPECT_EQ(store().getInt("Admob_ad_count"), admobBefore);

  // Without the promotion client there is no prefix: nothing is sent, nothing counts.
  rt().destroy(*rt().findWithTag(AdManager::kTag)->getComponent<Get_Data_From_Server>());
  frames(1);
  // The counter holds its own reference to the client, so that is cleared as well as the component
  // destroyed.
  counter->server_script.reset();
  counter->Push_Ad_Data("admob");
  EXPECT_EQ(events().size(), 3u);
  EXPECT_EQ(store().getInt("Admob_ad_count"), admobBefore);
}

}  // namespace
}  // namespace rl::test
