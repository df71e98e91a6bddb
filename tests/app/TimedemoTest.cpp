#include "RuntimeFixture.h"

#include "RunCommand.h"
#include "common/GameManager1.h"
#include "level/GameManager.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace rl::test {
namespace {

// The last line of the output, as JSON; the line before it is the same figures in words.
nlohmann::json figures(const Result& r) {
  std::istringstream in(r.out);
  std::string line, last, words;
  while (std::getline(in, line)) {
    words = last;
    last = line;
  }
  EXPECT_EQ(words.rfind("timedemo: ", 0), 0u) << r.out;
  return nlohmann::json::parse(last);
}

TEST(Timedemo, PlaysOneSeededMissionAndPrintsItsFigures) {
  GameManager::resetStatics();
  GameManager1::make_weapon_selection = false;
  std::vector<nlohmann::json> runs;
  for (int i = 0; i < 2; ++i) {
    Result r = run({"--timedemo", "--headless", "--level", "2", "--seed", "4"});
    ASSERT_EQ(r.code, 0) << r.err;
    runs.push_back(figures(r));
  }
  for (const auto& f : runs) {
    SCOPED_TRACE(f.dump());
    EXPECT_EQ(f["timedemo"], "headless");
    EXPECT_EQ(f["level"], 2);
    EXPECT_EQ(f["won"], true) << "the robot plays the mission to its end";
    const double frames = f["frames"].get<double>(), seconds = f["seconds"].get<double>();
    EXPECT_GT(frames, 60.0);
    EXPECT_NEAR(f["fps"].get<double>(), frames / seconds, 1e-6 * frames / seconds);
    EXPECT_GT(f["frame_ms_p50"].get<double>(), 0.0);
    EXPECT_GE(f["frame_ms_p99"].get<double>(), f["frame_ms_p50"].get<double>());
    EXPECT_LE(f["frame_ms_p50"].get<double>(), 2000.0 * seconds / frames) << "a median at most twice the mean";
  }
  EXPECT_EQ(runs[0]["frames"], runs[1]["frames"]) << "the same seed plays the same mission";
  // It played on a save of its own, which is gone.
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::exists(
      std::filesystem::temp_directory_path(ec) / ("ridgeline-timedemo-" + std::to_string(::getpid()))));
  GameManager::resetStatics();
}

TEST(Timedemo, TeamDeathmatchAndAGivenSaveFolder) {
#if defined(__SANITIZE_ADDRESS__)
  // A whole team battle takes minutes in the sanitizer build; the plain build plays it.
  GTEST_SKIP() << "a whole team battle is too slow under the sanitizers";
#endif
  GameManager::resetStatics();
  TempDir dir;
  Result r = run({"--timedemo", "--headless", "--level", "1", "--mode", "1", "--save-dir", dir.path().string()});
  ASSERT_EQ(r.code, 0) << r.err;
  auto f = figures(r);
  EXPECT_EQ(f["mode"], 1);
  EXPECT_EQ(f["won"], true) << f.dump();
  // A save folder that was named is the one played from: the mission's coins are in it.
  Result coins = run({"prefs", "get", "total_coins", "--save-dir", dir.path().string()});
  ASSERT_EQ(coins.code, 0) << coins.err;
  EXPECT_GT(std::stoi(coins.out), 0);
  GameManager::resetStatics();
  for (auto args : {std::vector<std::string>{"--timedemo", "--headless", "--mode", "2"},
                    std::vector<std::string>{"--timedemo", "--headless", "--level", "0"}}) {
    Result bad = run(args);
    EXPECT_EQ(bad.code, 2) << bad.err;
  }
}

}  // namespace
}  // namespace rl::test
