#include "RuntimeFixture.h"

#include "RunCommand.h"
#include "common/GameManager1.h"
#include "level/GameManager.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace rl::test {
namespace {

std::vector<nlohmann::json> lines(const std::string& text) {
  std::vector<nlohmann::json> parsed;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) parsed.push_back(nlohmann::json::parse(line));
  return parsed;
}

// The robot plays the real game from its first screen: consent, menu, missions, next.
TEST(Autoplay, AFreshSaveWinsTheFirstLevelsInOrderAndASecondRunGoesOn) {
  GameManager::resetStatics();
  GameManager1::make_weapon_selection = false;
  TempDir dir;
  const std::string save = dir.path().string();
  Result first = run({"--headless", "--autoplay", "3", "--seed", "1", "--save-dir", save});
  ASSERT_EQ(first.code, 0) << first.err;
  auto missions = lines(first.out);
  ASSERT_EQ(missions.size(), 3u) << first.out;
  for (int i = 0; i < 3; ++i) {
    const auto& m = missions[static_cast<std::size_t>(i)];
    SCOPED_TRACE(m.dump());
    EXPECT_EQ(m["level"], i + 1);
    EXPECT_EQ(m["mode"], 0);
    EXPECT_EQ(m["won"], true);
    EXPECT_GT(m["kills"].get<int>(), 0);
    EXPECT_GE(m["head_shots"].get<int>(), 0);
    EXPECT_GT(m["coins_paid"].get<int>(), 0);
    EXPECT_EQ(m["levels_unlocked"], i + 2);
    EXPECT_GT(m["game_seconds"].get<double>(), 0.0);
    EXPECT_GT(m["frames"].get<long long>(), 0);
  }
  Result unlocked = run({"prefs", "get", "levels_unlocked", "--save-dir", save});
  EXPECT_EQ(unlocked.out, "4\n");

  Result second = run({"--headless", "--autoplay", "1", "--seed", "2", "--save-dir", save});
  ASSERT_EQ(second.code, 0) << second.err;
  auto more = lines(second.out);
  ASSERT_EQ(more.size(), 1u) << second.out;
  EXPECT_EQ(more[0]["level"], 4) << "the second run goes on from the next new level";
}

}  // namespace
}  // namespace rl::test
