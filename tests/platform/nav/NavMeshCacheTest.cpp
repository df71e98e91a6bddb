/*
 * Checks that NavWorld keeps built navmeshes in a folder and loads them again when geometry and
 * settings match. The fixture points the cache at a temporary folder before any build, and the
 * tests then compare the build result's fromCache flag, the files on disk and the log. Some tests
 * change the input or the file between two builds of the same level, as the second build is the
 * one that shows whether the kept mesh was used.
 */
#include "NavFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace rl::test {
namespace {

namespace fs = std::filesystem;

class NavMeshCacheTest : public NavFixture {
 protected:
  NavMeshCacheTest() : folder_(dir_.path() / "navmesh") { nav().setCacheFolder(folder_); }

  // A folder that does not exist yet gives an empty list instead of an exception, because the
  // errors go to `ec`. The order of the entries is unspecified, so tests count them or take the
  // front when there is just one.
  std::vector<fs::path> files() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path());
    return out;
  }
  // A file that cannot be opened reads as empty. Binary mode keeps the bytes exact, which the
  // comparison after a rebuild relies on.
  static std::vector<char> read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const fs::path& p, const std::vector<char>& bytes) {
    // The stream closes when the function returns, so the bytes are on file before the next build
    // reads them.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The test level with its box moved `dz` metres along z.
  static TriangleSoup levelWithBoxAt(float dz) {
    TriangleSoup s;
    NavTestLevel::floor(s, -NavTestLevel::kFloorHalf, NavTestLevel::kFloorHalf, -NavTestLevel::kFloorHalf,
                        NavTestLevel::kFloorHalf);
    NavTestLevel::box(s, {-NavTestLevel::kBoxHalfX, 0, -NavTestLevel::kBoxHalfZ + dz},
                      {NavTestLevel::kBoxHalfX, NavTestLevel::kBoxHeight, NavTestLevel::kBoxHalfZ + dz});
    return s;
  }

  // Has to be declared before folder_: members are initialised in this order, and folder_ is made
  // from its path.
  TempDir dir_;
  fs::path folder_;
};

// Across the box, from south to north: the path has to go round it.
std::vector<Vec3> pathAcross(NavWorld& nav) { return nav.findPath({0, 0, -8}, {0, 0, 8}); }

TEST_F(NavMeshCacheTest, TheSameGeometryLoadsTheKeptMeshAndItAnswersAsTheBuiltOneDid) {
  const TriangleSoup level = NavTestLevel::make();
  NavBuildResult built = nav().build(level);
  ASSERT_TRUE(built);
  EXPECT_FALSE(built.fromCache);
  ASSERT_EQ(files().size(), 1u);
  const std::vector<Vec3> builtPath = pathAcross(nav());
  // A clear line would need only its start and end, so more than two points means that the path
  // bends.
  ASSERT_GT(builtPath.size(), 2u) << "the box is in the way";

  // Another runtime, as the next mission or the next run of the game would be.
  runtime_.reset();
  runtime_ = std::make_unique<Runtime>(std::make_unique<ManualClock>());
  // The folder was set on the runtime just dropped, so the new one has to be told again or it
  // would have no file to load.
  nav().setCacheFolder(folder_);
  log::Capture capture;
  NavBuildResult loaded = nav().build(level);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded.fromCache);
  EXPECT_FALSE(capture.contains("navmesh built")) << "nothing was voxelised";
  EXPECT_EQ(loaded.polygons, built.polygons);
  EXPECT_EQ(loaded.tiles, built.tiles);
  EXPECT_EQ(loaded.message, built.message);
  const std::vector<Vec3> loadedPath = pathAcross(nav());
  ASSERT_EQ(loadedPath.size(), builtPath.size());
  for (std::size_t i = 0; i < builtPath.size(); ++i) EXPECT_LT(glm::distance(loadedPath[i], builtPath[i]), 1e-4f);
  EXPECT_TRUE(nav().isOnNavMesh({10, 0, 10}));
  EXPECT_FALSE(nav().isOnNavMesh({0, 0, 0})) << "inside the box";
}

TEST_F(NavMeshCacheTest, ChangedGeometryOrSettingsBuildAgainAndTheCrowdSizeDoesNot) {
  ASSERT_TRUE(nav().build(levelWithBoxAt(0.0f)));
  NavBuildResult moved = nav().build(levelWithBoxAt(5.0f));
  ASSERT_TRUE(moved);
  EXPECT_FALSE(moved.fromCache) << "the box moved: a new mesh";
  EXPECT_TRUE(nav().isOnNavMesh({0, 0, 0})) << "where the box was";
  EXPECT_FALSE(nav().isOnNavMesh({0, 0, 5})) << "where it is now";

  NavBuildSettings coarser;
  coarser.cellSize = 0.4f;
  EXPECT_FALSE(nav().build(levelWithBoxAt(5.0f), coarser).fromCache);
  // One file each for the box at 0, the box at 5 and the coarser cells. The build with the bigger
  // crowd then finds the second of these.
  EXPECT_EQ(files().size(), 3u);

  NavBuildSettings biggerCrowd;
  biggerCrowd.maxAgents = 300;
  NavBuildResult again = nav().build(levelWithBoxAt(5.0f), biggerCrowd);
  EXPECT_TRUE(again.fromCache) << "the crowd's size does not shape the mesh";
  // The settings asked for take effect even when the mesh itself comes from a file.
  EXPECT_EQ(nav().settings().maxAgents, 300);
}

TEST_F(NavMeshCacheTest, ADamagedFileIsReportedRebuiltAndReplaced) {
  const TriangleSoup level = NavTestLevel::make();
  ASSERT_TRUE(nav().build(level));
  ASSERT_EQ(files().size(), 1u);
  const fs::path file = files().front();
  const std::vector<char> good = read(file);
  // Makes sure that the fixed offsets changed below, up to byte 12, lie well inside the file.
  ASSERT_GT(good.size(), 200u);

  struct Damage {
    const char* name;
    // Takes the bytes by value, so each case damages its own copy and `good` stays as the
    // reference.
    std::function<std::vector<char>(std::vector<char>)> apply;
    const char* reason;
  };
  // Each entry pairs one kind of damage with words expected in the log. The offsets 0, 8 and 12
  // follow the file's header, so a change of its layout has to be carried over here. A wrong
  // length is noticed both ways, too short and too long.
  const Damage cases[] = {
      {"empty", [](std::vector<char>) { return std::vector<char>(); }, "not a navmesh file"},
      {"cut short", [](std::vector<char> b) { b.resize(b.size() * 2 / 3); return b; }, "header says"},
      {"one byte changed", [](std::vector<char> b) { b[b.size() / 2] ^= 0x40; return b; }, "checksum"},
      {"not ours", [](std::vector<char> b) { b[0] = 'X'; return b; }, "not a navmesh file"},
      {"another layout", [](std::vector<char> b) { b[8] = 99; return b; }, "layout"},
      {"another input's key", [](std::vector<char> b) { b[12] ^= 1; return b; }, "other geometry"},
      {"garbage appended", [](std::vector<char> b) { b.insert(b.end(), 64, 'z'); return b; }, "header says"},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    write(file, d.apply(good));
    // A fresh capture for each case, so that a message from the case before cannot satisfy the
    // checks.
    log::Capture capture;
    NavBuildResult r = nav().build(level);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.fromCache);
    EXPECT_TRUE(capture.contains("is damaged"));
    EXPECT_TRUE(capture.contains(d.reason));
    EXPECT_GT(pathAcross(nav()).size(), 2u) << "the rebuilt mesh works";
    // Equality byte for byte also requires that building the same level twice writes the same
    // file.
    EXPECT_EQ(read(file), good) << "the damaged file was replaced by a good one";
    EXPECT_TRUE(nav().build(level).fromCache);
  }
}

TEST_F(NavMeshCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheRebuild) {
  // A file where the folder should be: nothing can be kept, the mesh is built each time.
  write(folder_, {'x'});
  log::Capture capture;
  // The second round is the telling one: had the first kept anything, it would come from the
  // cache. A failed write is logged and the build still succeeds.
  for (int i = 0; i < 2; ++i) {
    NavBuildResult r = nav().build(NavTestLevel::make());
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.fromCache);
  }
  EXPECT_TRUE(capture.contains("could not write"));
}

}  // namespace
}  // namespace rl::test
