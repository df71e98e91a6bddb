/*
 * Checks that the shared tables are parsed once while their files stay the same, and read again
 * after a change. Each test works on a temporary copy of the data: it calls sharedGameTables,
 * rewrites or removes levels.json, and calls again, comparing the returned handles and their
 * faults. The parsed levels member serves as the good text to edit and to restore from.
 */
#include "RuntimeFixture.h"

#include "level/SharedGameTables.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace rl::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A copy of the shipped tables that each step of a run of missions edits in place.
class SharedGameTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"mission_map.json", "levels.json", "environments.json"})
      fs::copy_file(fs::path(RL_DATA_DIR) / name, dir.path() / name);
    std::ifstream in(dir.path() / "levels.json");
    levels = Json::parse(in);
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // before the next sharedGameTables call reads it.
  void writeLevels(const std::string& text) { std::ofstream(dir.path() / "levels.json", std::ios::trunc) << text; }
  float firstMinDistance(const LoadResult<GameTables>& t) const {
    return t.value->levels.MinDistEnemiesFromPlayer.at(0);
  }

  TempDir dir;
  Json levels;
};

TEST_F(SharedGameTablesTest, ReadOnceWhileTheFilesStayAndAgainWhenOneChanges) {
  auto first = sharedGameTables(dir.path());
  ASSERT_TRUE(first->ok());
  // This compares the handles, not the contents: equal means the very same tables object came
  // back.
  EXPECT_EQ(sharedGameTables(dir.path()), first) << "the same files are not parsed again";

  const float was = firstMinDistance(*first);
  levels["MinDistEnemiesFromPlayer"][0] = was + 7.0f;
  writeLevels(levels.dump(1));
  auto changed = sharedGameTables(dir.path());
  ASSERT_TRUE(changed->ok());
  EXPECT_NE(changed, first);
  EXPECT_FLOAT_EQ(firstMinDistance(*changed), was + 7.0f);
  EXPECT_FLOAT_EQ(firstMinDistance(*first), was) << "tables handed out earlier stay as they were";
}

TEST_F(SharedGameTablesTest, ABrokenOrMissingFileIsReportedOnEveryCallAndItsMendIsRead) {
  ASSERT_TRUE(sharedGameTables(dir.path())->ok());
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    const char* fault;
  };
  // The lambdas run only when the loop calls breakIt, each time on a file the previous round has
  // restored.
  const std::vector<Case> cases = {
      {"cut short", [&] { writeLevels(levels.dump().substr(0, 1000)); }, "levels.json"},
      {"removed", [&] { fs::remove(dir.path() / "levels.json"); }, "file not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    // The second call finds the files unchanged since the first, and must still report the fault
    // and not an older good result.
    for (int call = 0; call < 2; ++call) {
      auto broken = sharedGameTables(dir.path());
      EXPECT_FALSE(broken->ok());
      bool named = false;
      for (const std::string& f : broken->faults) named = named || f.find(c.fault) != std::string::npos;
      EXPECT_TRUE(named) << "call " << call << ": " << (broken->faults.empty() ? "no fault" : broken->faults[0]);
    }
    // Writing the good text back proves recovery and also prepares the file for the next case.
    writeLevels(levels.dump(1));
    EXPECT_TRUE(sharedGameTables(dir.path())->ok());
  }
}

}  // namespace
}  // namespace rl::test
