#include "RuntimeFixture.h"

#include "platform/core/Paths.h"

#include <fstream>

namespace rl::test {
namespace {

namespace fs = std::filesystem;

// A build tree, its source data, an installed prefix and a loose data folder, each with
// or without the levels table that marks a data folder.
class DataSearchTest : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path build = dir.path() / "build";
  fs::path source = dir.path() / "src" / "data";
  fs::path prefix = dir.path() / "usr";
  fs::path installed = prefix / "share" / "ridgeline";
  fs::path loose = dir.path() / "loose";

  void SetUp() override {
    for (const fs::path& p : {build / "tests", source, prefix / "bin", installed, loose})
      fs::create_directories(p);
  }
  static void fill(const fs::path& data) { std::ofstream(data / "levels.json") << "[]"; }
  DataSearch from(const fs::path& exeDir, std::string environment = "") const {
    return {exeDir, build, source, "../share/ridgeline", std::move(environment)};
  }
};

TEST_F(DataSearchTest, EachPlaceIsTriedInTurn) {
  fill(source);
  fill(installed);
  fill(loose);
  std::string problem;
  // Built and run in place (the game or a test program): the source tree's data.
  EXPECT_EQ(findDataDirectory(from(build, loose.string()), problem), source);
  EXPECT_EQ(findDataDirectory(from(build / "tests"), problem), source);
  // Installed: the prefix's share folder, even with the build tree still about.
  EXPECT_EQ(findDataDirectory(from(prefix / "bin", loose.string()), problem), installed);
  // Copied somewhere alone: only the environment knows.
  EXPECT_EQ(findDataDirectory(from(dir.path() / "elsewhere", loose.string()), problem), loose);
  EXPECT_EQ(problem, "");
}

TEST_F(DataSearchTest, AFolderWithoutTheLevelsTableIsPassedOver) {
  fill(installed);
  fill(loose);
  std::string problem;
  // The source data has gone (the checkout was cleaned): the next place that has data wins.
  EXPECT_EQ(findDataDirectory(from(build, loose.string()), problem), loose);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(findDataDirectory(from(prefix / "bin", (dir.path() / "nowhere").string()), problem), installed);
}

TEST_F(DataSearchTest, NothingFoundSaysWhereItLooked) {
  std::string problem;
  EXPECT_EQ(findDataDirectory(from(prefix / "bin"), problem), installed);
  EXPECT_NE(problem.find(installed.string()), std::string::npos) << problem;
  EXPECT_EQ(findDataDirectory(from(build, loose.string()), problem), loose);
  EXPECT_NE(problem.find(source.string()), std::string::npos) << problem;
  EXPECT_NE(problem.find(loose.string()), std::string::npos) << problem;
  EXPECT_EQ(findDataDirectory(DataSearch{}, problem), fs::path());
  EXPECT_NE(problem, "");
}

TEST(DataDirectoryTest, ATestProgramInTheBuildTreeReadsTheSourceData) {
  EXPECT_EQ(fs::weakly_canonical(dataDirectory()), fs::weakly_canonical(RL_DATA_DIR));
}

}  // namespace
}  // namespace rl::test
