#include "RuntimeFixture.h"
#include "GameStatics.h"

#include "RunCommand.h"
#include "common/GameManager1.h"
#include "level/GameManager.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace rl::test {
namespace {

std::vector<nlohmann::json> lines(const std::string& text) {
  std::vector<nlohmann::json> parsed;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) parsed.push_back(nlohmann::json::parse(line));
  return parsed;
}

// What a mission cost on this machine: all of it measured, the parts within the whole.
void expectCosts(const nlohmann::json& m) {
  const double wall = m["wall_s"].get<double>(), load = m["load_ms"].get<double>(), bake = m["bake_ms"].get<double>();
  const double p50 = m["frame_ms_p50"].get<double>(), p99 = m["frame_ms_p99"].get<double>();
  EXPECT_GT(load, 0.0);
  EXPECT_GT(bake, 0.0) << "every mission bakes its navigation mesh";
  EXPECT_GT(p50, 0.0);
  EXPECT_GE(p99, p50);
  EXPECT_GT(wall * 1000.0, load + bake);
  // The frames after the first take most of the mission's time; a median frame can't be
  // longer than the whole mission over its frames.
  EXPECT_LE(p50, wall * 1000.0 / static_cast<double>(m["frames"].get<long long>()) * 2.0 + 0.5);
}

// The robot plays the real game from its first screen: consent, menu, missions, next.
TEST(Autoplay, AFreshSaveWinsTheFirstLevelsInOrderAndASecondRunGoesOn) {
  resetGameStatics();
  // The test's own cache folder, empty, and not the user's.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  ASSERT_NE(cache, nullptr);
  const std::filesystem::path cacheDir(cache);
  ASSERT_TRUE(std::filesystem::is_directory(cacheDir));
  EXPECT_TRUE(std::filesystem::is_empty(cacheDir));
  if (const char* home = std::getenv("HOME"))
    EXPECT_NE(std::filesystem::weakly_canonical(cacheDir), std::filesystem::weakly_canonical(std::filesystem::path(home) / ".cache"));
  TempDir dir;
  const std::string save = dir.path().string();
  Result first = run({"--headless", "--autoplay", "3", "--seed", "1", "--save-dir", save});
  ASSERT_EQ(first.code, 0) << first.err;
  // The missions' navigation meshes were kept there.
  std::error_code ec;
  const auto kept = std::distance(std::filesystem::directory_iterator(cacheDir / "ridgeline" / "navmesh", ec),
                                  std::filesystem::directory_iterator());
  EXPECT_GE(kept, 1) << ec.message();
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
    expectCosts(m);
  }
  Result unlocked = run({"prefs", "get", "levels_unlocked", "--save-dir", save});
  EXPECT_EQ(unlocked.out, "4\n");

  Result second = run({"--headless", "--autoplay", "1", "--seed", "2", "--save-dir", save});
  ASSERT_EQ(second.code, 0) << second.err;
  auto more = lines(second.out);
  ASSERT_EQ(more.size(), 1u) << second.out;
  EXPECT_EQ(more[0]["level"], 4) << "the second run goes on from the next new level";
}

// Told to play team deathmatch, the robot picks it on the level selection: the missions
// are team battles, and the campaign's next level is not what it played.
TEST(Autoplay, ModeOnePicksTeamDeathmatchOnTheMenu) {
#if defined(__SANITIZE_ADDRESS__)
  // Two whole team battles take over five minutes in the sanitizer build; the plain build
  // plays them, and the sanitizers see a team battle in MissionSceneTest.
  GTEST_SKIP() << "two whole team battles are too slow under the sanitizers";
#endif
  GameManager::resetStatics();
  GameManager1::make_weapon_selection = false;
  TempDir dir;
  Result r = run({"--headless", "--autoplay", "2", "--mode", "1", "--seed", "2", "--save-dir", dir.path().string()});
  ASSERT_EQ(r.code, 0) << r.err;
  auto missions = lines(r.out);
  ASSERT_EQ(missions.size(), 2u) << r.out;
  for (const auto& m : missions) {
    SCOPED_TRACE(m.dump());
    EXPECT_EQ(m["mode"], 1);
    EXPECT_EQ(m["won"], true);
    EXPECT_GT(m["kills"].get<int>(), 0);
    expectCosts(m);
  }
  GameManager::resetStatics();
}

// A save damaged or edited by hand: a sniper weapon that isn't one, a level below the
// first. The mission falls back to the default and is played and won as from a fresh save,
// and the log says so once.
TEST(Autoplay, ABadSavedWeaponOrLevelFallsBackAndTheMissionIsWon) {
  struct Case {
    const char* key;
    const char* value;
    const char* warning;
  };
  for (Case c : {Case{"Second_MyWeapon", "0", "\"Second_MyWeapon\" = 0 is no weapon"},
                 Case{"Second_MyWeapon", "99", "\"Second_MyWeapon\" = 99 is no weapon"},
                 Case{"Second_MyWeapon", "2", "\"Second_MyWeapon\" = 2 is no weapon"},
                 Case{"levels_unlocked", "-3", "\"levels_unlocked\" = -3 names no level"},
                 Case{"levels_unlocked", "0", "\"levels_unlocked\" = 0 names no level"}}) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    resetGameStatics();
    TempDir dir;
    const std::string save = dir.path().string();
    ASSERT_EQ(run({"--headless", "--frames", "2", "--save-dir", save}).code, 0);  // a fresh save
    ASSERT_EQ(run({"prefs", "set", c.key, "int", c.value, "--save-dir", save}).code, 0);
    log::Capture log;
    Result played = run({"--headless", "--autoplay", "1", "--seed", "5", "--save-dir", save});
    ASSERT_EQ(played.code, 0) << played.err;
    auto missions = lines(played.out);
    ASSERT_EQ(missions.size(), 1u) << played.out;
    EXPECT_EQ(missions[0]["level"], 1);
    EXPECT_EQ(missions[0]["won"], true) << missions[0].dump();
    EXPECT_GT(missions[0]["kills"].get<int>(), 0);
    EXPECT_EQ(std::count_if(log.warnings().begin(), log.warnings().end(),
                            [&](const std::string& w) { return w.find(c.warning) != std::string::npos; }),
              1);
    EXPECT_FALSE(log.contains("no weapon 0 in the rack")) << "the player was left unarmed";
  }
}

}  // namespace
}  // namespace rl::test
