/*
 * Checks how a startup config in JSON becomes a starting coin count and a rating flag. One test
 * loads the config from the data directory; the others write short texts to a temporary directory
 * and load them through the same call. Log captures show which inputs give a message and which
 * stay quiet. Input that cannot be used must leave the defaults in force.
 */
#include "RuntimeFixture.h"

#include "meta/StartupSettings.h"
#include "platform/core/Log.h"

#include <fstream>

namespace rl::test {
namespace {

// The stream is a temporary, so the file is flushed and closed on return and the load that follows
// reads the whole text.
void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(StartupSettingsTest, ShippedConfigIsAReleaseBuild) {
  // Must exist before the load, or messages logged during it are missed.
  log::Capture capture;
  StartupSettings settings = loadStartupSettings(std::filesystem::path(RL_DATA_DIR) / "config.json");
  EXPECT_TRUE(capture.warnings().empty());
  EXPECT_FALSE(settings.developmentBuild);
  EXPECT_EQ(settings.default_coins(), 10);
}

TEST(StartupSettingsTest, DevelopmentBuildCoins) {
  TempDir dir;
  struct Case {
    const char* text;
    int coins;
    bool directRate;
  };
  // A development build starts with 99999 coins, or 20 when doNotIncreaseCoins is also set.
  // Without developmentBuild that switch changes nothing and the count stays 10.
  for (const Case& c : {
           Case{R"({"startup": {"developmentBuild": true}})", 99999, false},
           Case{R"({"startup": {"developmentBuild": true, "doNotIncreaseCoins": true}})", 20, false},
           Case{R"({"startup": {"doNotIncreaseCoins": true, "can_show_direct_rate_us": true}})", 10, true},
           Case{R"({"ads": {"id": "x"}, "startup": {}})", 10, false},
       }) {
    // Opening the stream truncates the file, so nothing of a longer previous case is left behind.
    write(dir.path() / "config.json", c.text);
    StartupSettings s = loadStartupSettings(dir.path() / "config.json");
    EXPECT_EQ(s.default_coins(), c.coins) << c.text;
    EXPECT_EQ(s.can_show_direct_rate_us, c.directRate) << c.text;
  }
}

TEST(StartupSettingsTest, BrokenConfigFallsBackWithALogLine) {
  TempDir dir;
  struct Case {
    const char* text;  // null: no file at all
    const char* logged;
  };
  for (const Case& c : {
           // Setting names are case sensitive: developmentbuild is reported as unknown and does
           // not switch the build.
           Case{nullptr, "not found"},
           Case{"{\"startup\": {\"developmentBuild\": tru", "not a JSON object"},
           Case{"[1, 2]", "not a JSON object"},
           Case{"{\"startup\": 3}", "\"startup\" must be an object"},
           Case{"{\"startup\": {\"developmentBuild\": \"yes\"}}", "startup.developmentBuild must be true or false"},
           Case{"{\"startup\": {\"developmentbuild\": true}}", "unknown setting startup.developmentbuild"},
       }) {
    // Clears the previous case's file so that the null case really finds none. Removing a missing
    // file is not an error.
    std::filesystem::remove(dir.path() / "config.json");
    if (c.text) write(dir.path() / "config.json", c.text);
    log::Capture capture;
    StartupSettings s = loadStartupSettings(dir.path() / "config.json");
    EXPECT_TRUE(capture.contains(c.logged)) << (c.text ? c.text : "(missing)");
    EXPECT_EQ(s.default_coins(), 10);
    EXPECT_FALSE(s.can_show_direct_rate_us);
  }
}

}  // namespace
}  // namespace rl::test
