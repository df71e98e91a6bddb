// Mixed operations: the shipped default, the player's saved choice over it, the command
// line over both, and a config.json that can't be used falling back to the sniper post.
#include "RuntimeFixture.h"
#include "GameStatics.h"

#include "common/CampaignSettings.h"
#include "platform/core/Log.h"

#include <fstream>

namespace rl::test {
namespace {

// The command line choice is a static that outlives a test, and the test bodies leave it set, so
// the statics are reset both before and after each one.
class CampaignSettingsTest : public RuntimeFixture {
 protected:
  CampaignSettingsTest() { resetGameStatics(); }
  ~CampaignSettingsTest() override { resetGameStatics(); }
};

TEST_F(CampaignSettingsTest, TheShippedGameIsSniperOnlyUntilThePlayerOrTheCommandLineSaysOtherwise) {
  log::Capture capture;
  EXPECT_FALSE(CampaignSettings::configuredMixedOperations(std::filesystem::path(RL_DATA_DIR) / "config.json"));
  EXPECT_TRUE(capture.warnings().empty());
  EXPECT_FALSE(CampaignSettings::mixedOperations());
  store().setInt("MixedOperations", 1);
  EXPECT_TRUE(CampaignSettings::mixedOperations());
  // The command line wins in both directions: false beats a saved 1 here, and true beats a saved 0
  // below. Simply combining the two settings with "or" would fail this step.
  CampaignSettings::commandLineMixed = false;
  EXPECT_FALSE(CampaignSettings::mixedOperations());
  store().setInt("MixedOperations", 0);
  CampaignSettings::commandLineMixed = true;
  EXPECT_TRUE(CampaignSettings::mixedOperations());
}

TEST_F(CampaignSettingsTest, ConfigDefaultAndItsFaults) {
  TempDir dir;
  const auto file = dir.path() / "config.json";
  struct Case {
    const char* text;  // null: no file
    bool mixed;
    const char* logged;  // "" nothing
  };
  // A config without a campaign section is normal and logs nothing, while a missing file is
  // logged. The number 1 is not taken for true, and key names are case-sensitive.
  for (const Case& c : {
           Case{R"({"campaign": {"mixedOperations": true}})", true, ""},
           Case{R"({"campaign": {"mixedOperations": false}})", false, ""},
           Case{R"({"startup": {}})", false, ""},
           Case{nullptr, false, "not found"},
           Case{R"({"campaign": {"mixedOperations": 1}})", false, "must be true or false"},
           Case{R"({"campaign": "on"})", false, "\"campaign\" must be an object"},
           Case{R"({"campaign": {"mixedoperations": true}})", false, "unknown setting campaign.mixedoperations"},
           Case{R"({"campaign": {"mixedOperations": tr)", false, "not a JSON object"},
       }) {
    // Removing the previous case's file first is what makes the null case a missing file; with
    // nothing there yet, remove simply returns false.
    std::filesystem::remove(file);
    if (c.text) std::ofstream(file) << c.text;
    // A new capture for each case keeps earlier messages from satisfying this one.
    log::Capture capture;
    EXPECT_EQ(CampaignSettings::configuredMixedOperations(file), c.mixed) << (c.text ? c.text : "(missing)");
    // An empty expected text means that no warning may appear. The case with null text expects a
    // message, so the other branch can print c.text directly.
    if (*c.logged)
      EXPECT_TRUE(capture.contains(c.logged)) << (c.text ? c.text : "(missing)");
    else
      EXPECT_TRUE(capture.warnings().empty()) << c.text;
  }
}

}  // namespace
}  // namespace rl::test
