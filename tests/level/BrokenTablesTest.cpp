/*
 * Feeds the table loader data that is wrong in one known way and checks that it refuses it with a
 * message precise enough to find the mistake. Each round reads the shipped JSON, edits it in
 * memory, writes a complete data directory into a temporary folder and loads that folder. The
 * expected messages are matched as fragments of the joined fault list, so further faults do not
 * fail a case. Two more tests cover files that cannot be parsed or found, and the validator's
 * printed output and exit value.
 */
#include "RuntimeFixture.h"

#include "level/DataValidator.h"
#include "level/GameTables.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace rl::test {
namespace {

using Json = nlohmann::json;

// The three documents the cases edit, held as plain JSON so that a case can write values the typed
// tables could not hold, such as text where a count belongs.
struct DataFiles {
  Json levels, environments, map;
};

// Json::parse throws when the file cannot be read or is malformed, so a damaged shipped file ends
// the test here rather than passing for one of the planted faults.
Json readShipped(const char* name) {
  std::ifstream in(std::filesystem::path(RL_DATA_DIR) / name);
  return Json::parse(in);
}

// One planted mistake. breakIt edits a fresh copy of the shipped data in place, and the entries of
// expected are compared as substrings, so they may stop short of a value that is not worth pinning
// down.
struct BrokenCase {
  const char* what;
  std::function<void(DataFiles&)> breakIt;
  std::vector<std::string> expected;  // each must appear in one fault
};

// Removes from the end, so the records that stay keep their indexes; a list that already has n
// entries or fewer is left alone.
void keepFirst(Json& list, std::size_t n) {
  while (list.size() > n) list.erase(list.size() - 1);
}

// Returns a reference into d, so an edit through it reaches the file written later. The non-const
// [] adds a missing key as null instead of failing, so a mistyped name here would change the data
// silently.
Json& heliPoints(DataFiles& d, int set) { return d.environments["SpawningInfoGunner"][set]["HeliSpawningPoints"]; }

// Indexes, names and totals in these rows (level 46, "Outpost gun", 521 records) come from the
// shipped tables, so an edit to those tables can call for an edit here. The list is built once, on
// the first call, and the lambdas keep no state between uses.
const std::vector<BrokenCase>& cases() {
  static const std::vector<BrokenCase> all = {
      {"sniper wave larger than a sniper set",
       [](DataFiles& d) { d.levels["CombinedNewGamePlayLevels"][17]["Snipers"][1]["NumOfEnemies"] = 15; },
       {"levels.json: CombinedNewGamePlayLevels[17].Snipers[1]: 15 enemies but sniper set SpawningInfoSniper[0]",
        "a sniper wave may not be larger than any sniper set"}},
      {"gunner pre-spawn above a gunner set's points",
       [](DataFiles& d) { d.levels["CombinedNewGamePlayLevels"][5]["MachineGunners"]["NumOfPreSpawnEnemies"] = 13; },
       {"levels.json: CombinedNewGamePlayLevels[5].MachineGunners: NumOfPreSpawnEnemies is 13 but gunner set "
        "SpawningInfoGunner[0]"}},
      {"two pre-spawned helicopters and a single helicopter point",
       [](DataFiles& d) { keepFirst(heliPoints(d, 2), 1); },
       {"levels.json: CombinedNewGamePlayLevels[46].MachineGunners: NumOfPreSpawnHelies is 2 but gunner set "
        "SpawningInfoGunner[2] \"Outpost gun\" has 1 HeliSpawningPoints (a pre-spawn of 2 or more needs at least two "
        "points)"}},
      {"fewer than five level records",
       [](DataFiles& d) {
         // The four lists are cut to the same length. Cutting just one would also break the rule
         // that they run parallel, which the next case tests by itself.
         for (const char* key : {"CombinedNewGamePlayLevels", "MyLevels", "MinDistEnemiesFromPlayer",
                                 "MaxDistEnemiesFromPlayer"})
           keepFirst(d.levels[key], 4);
       },
       {"levels.json: CombinedNewGamePlayLevels: has 4 records; at least 5 are needed for the fallback draw"}},
      {"per-level lists not parallel",
       [](DataFiles& d) { d.levels["MaxDistEnemiesFromPlayer"].erase(d.levels["MaxDistEnemiesFromPlayer"].size() - 1); },
       {"levels.json: MaxDistEnemiesFromPlayer: has 520 entries but CombinedNewGamePlayLevels has 521"}},
      {"environment lists not parallel",
       [](DataFiles& d) { d.environments["Environments"].erase(5); },
       {"environments.json: EnvironmentsSPawningpoints: has 6 records but Environments has 5 roots (the two lists "
        "must be parallel)"}},
      {"negative count",
       [](DataFiles& d) { d.levels["CombinedNewGamePlayLevels"][3]["Assaulters"]["NumOfEnemies"] = -1; },
       {"levels.json: CombinedNewGamePlayLevels[3].Assaulters: NumOfEnemies must not be negative (-1)"}},
      {"negative classic count",
       [](DataFiles& d) { d.levels["MyLevels"][8]["NumOfWaves"][1]["NumOfSniperEnemies"] = -2; },
       {"levels.json: MyLevels[8].NumOfWaves[1]: NumOfSniperEnemies must not be negative (-2)"}},
      {"band minimum above its maximum",
       [](DataFiles& d) { d.levels["MinDistEnemiesFromPlayer"][10] = 200; },
       {"levels.json: MinDistEnemiesFromPlayer[10]: minimum distance 200 is above the maximum"}},
      {"a band no assault point reaches",
       [](DataFiles& d) {
         // A maximum of 0 means no upper limit, as "500–any m" in the message shows, so a minimum
         // of 500 is not above its maximum here. The band is valid but farther out than the points
         // lie, and both the assault set and the classic environment are expected to report it.
         d.levels["MinDistEnemiesFromPlayer"][20] = 500;
         d.levels["MaxDistEnemiesFromPlayer"][20] = 0;
       },
       {"environments.json: SpawningInfoAssault[0] \"Village streets\": seen from EnemiesSpawningPoints[0], no point "
        "lies inside the distance band of CombinedNewGamePlayLevels[20] (500–any m)",
        "environments.json: EnvironmentsSPawningpoints[1]: seen from SpawiningPoints[0]"}},
      {"a classic environment with one lonely point",
       [](DataFiles& d) {
         // With a single point left there is no other point that could lie 10 to 80 m away from
         // it.
         Json& points = d.environments["EnvironmentsSPawningpoints"][1]["SpawiningPoints"];
         keepFirst(points, 1);
       },
       {"environments.json: EnvironmentsSPawningpoints[1]: seen from SpawiningPoints[0], no point lies inside the "
        "distance band of CombinedNewGamePlayLevels[1] (10–80 m)"}},
      {"point outside the map",
       [](DataFiles& d) { d.environments["SpawningInfoAssault"][1]["EnemiesSpawningPoints"][3]["x"] = 500; },
       {"environments.json: SpawningInfoAssault[1].EnemiesSpawningPoints[3]: point (500, "}},
      {"point inside a building",
       [](DataFiles& d) {
         // The nested pairs build a JSON object, which replaces the whole point; whatever other
         // fields the old one had go with it.
         d.environments["EnvironmentsSPawningpoints"][0]["SpawningPointsEnemyTdm"][2] = {{"x", -12}, {"z", -10}};
       },
       {"environments.json: EnvironmentsSPawningpoints[0].SpawningPointsEnemyTdm[2]: point (-12, -10) is not on "
        "open ground: building \"Village house A\" stands there"}},
      {"given height off the ground",
       [](DataFiles& d) { d.environments["SpawningInfoSniper"][2]["PlayerSpawningPoint"]["y"] = 80; },
       {"environments.json: SpawningInfoSniper[2].PlayerSpawningPoint: point height 80 is not on the ground"}},
      {"sniper targets out of range",
       [](DataFiles& d) {
         // Moves the post far from its targets. The two fragments leave out the index of the
         // target and the measured distance, so the case does not depend on which target is
         // reported.
         d.environments["SpawningInfoSniper"][0]["PlayerSpawningPoint"] = {{"x", 185}, {"z", 185}, {"yaw", 0}};
       },
       {"environments.json: SpawningInfoSniper[0].EnemiesSpawningPoints[", "m from the post; it must be 40–400 m"}},
      {"wrong type", [](DataFiles& d) { d.levels["CombinedNewGamePlayLevels"][9]["Snipers"][0]["NumOfEnemies"] = "three"; },
       {"levels.json: CombinedNewGamePlayLevels[9].Snipers[0]: NumOfEnemies must be a whole number, not string"}},
      {"misspelt field",
       [](DataFiles& d) {
         // Renames the field: the count is copied to the misspelt key before the right one is
         // erased, so the value itself stays valid and the name is what is wrong.
         Json& a = d.levels["CombinedNewGamePlayLevels"][2]["Assaulters"];
         a["NumOfEnemy"] = a["NumOfEnemies"];
         a.erase("NumOfEnemies");
       },
       {"levels.json: CombinedNewGamePlayLevels[2].Assaulters: unknown field \"NumOfEnemy\""}},
      {"level without sniper waves",
       [](DataFiles& d) { d.levels["CombinedNewGamePlayLevels"][30]["Snipers"] = Json::array(); },
       {"levels.json: CombinedNewGamePlayLevels[30]: Snipers needs at least one wave"}},
      {"classic machine-gun wave larger than a station",
       [](DataFiles& d) { d.levels["MyLevels"][40]["MachinGunWaves"][0]["NumOfEnemiesInWave"] = 11; },
       {"levels.json: MyLevels[40].MachinGunWaves[0]: 11 enemies but gun station "
        "EnvironmentsSPawningpoints[0].Gunners[0] has only 10 points"}},
      {"snipers allowed without sniper points",
       [](DataFiles& d) { d.environments["EnvironmentsSPawningpoints"][0]["SniperSpawningPoints"] = Json::array(); },
       {"environments.json: EnvironmentsSPawningpoints[0]: SniperSpawningPoints must not be empty"}},
      {"helicopter point on the ground",
       [](DataFiles& d) { heliPoints(d, 1)[0].erase("y"); },
       {"environments.json: SpawningInfoGunner[1].HeliSpawningPoints[0]: missing y"}},
      {"levels file is a list", [](DataFiles& d) { d.levels = Json::array({1, 2}); },
       {"levels.json: must be an object, not array"}},
      {"building on a slope",
       [](DataFiles& d) {
         // Moves the first building onto a slope. The second expected line shows the knock-on
         // effect: spawn points are checked against the map, so once the map is refused the
         // environments are reported as not checked.
         d.map["buildings"][0]["x"] = 0;
         d.map["buildings"][0]["z"] = 150;
       },
       {"mission_map.json: buildings[0]: building \"Village house A\" stands on uneven ground",
        "environments.json: not checked, the mission map did not load"}},
  };
  return all;
}

// Gives each test its own temporary data directory, which the loops inside a test fill again for
// every case.
class BrokenTablesTest : public ::testing::Test {
 protected:
  // Writes a full data directory, since the loader expects the other tables beside the three under
  // test. Each stream is a temporary that closes at the end of its statement, so the text is on
  // disk before anything reads it. The copies must allow overwriting: the loops call this
  // repeatedly on the same folder, and the second copy_file would otherwise throw.
  void writeAll(const DataFiles& d) {
    std::ofstream(dir.path() / "levels.json") << d.levels.dump(1);
    std::ofstream(dir.path() / "environments.json") << d.environments.dump(1);
    std::ofstream(dir.path() / "mission_map.json") << d.map.dump(1);
    // The validator checks the weapon and shop tables too; they are not what these tests break.
    for (const char* file : {"weapons.json", "arsenal.json", "store.json", "difficulty.json"})
      std::filesystem::copy_file(std::filesystem::path(RL_DATA_DIR) / file, dir.path() / file,
                                 std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(std::filesystem::path(RL_DATA_DIR) / "promo", dir.path() / "promo",
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  }
  // Reads the files again on each call, so the edits of one case cannot carry over into the next.
  static DataFiles shipped() {
    return {readShipped("levels.json"), readShipped("environments.json"), readShipped("mission_map.json")};
  }
  TempDir dir;
};

// Puts each fault on its own line; a fragment without a line break can then match only inside a
// single fault, not across two.
std::string joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  return all;
}

TEST_F(BrokenTablesTest, EachBrokenTableIsRefusedNamingFileRecordAndRule) {
  for (const BrokenCase& c : cases()) {
    DataFiles data = shipped();
    c.breakIt(data);
    writeAll(data);
    auto result = loadGameTables(dir.path());
    // Refusal has two sides: faults are reported, and no half-built tables are handed out.
    EXPECT_FALSE(result.ok()) << c.what;
    EXPECT_FALSE(result.value) << c.what;
    std::string all = joined(result.faults);
    for (const auto& expected : c.expected)
      EXPECT_NE(all.find(expected), std::string::npos) << c.what << "\nexpected: " << expected << "\ngot:\n" << all;
  }
}

// The text may be null, empty or broken, and these differ: null leaves the file out and gives
// "file not found", while "" leaves an empty file and gives "malformed JSON".
TEST_F(BrokenTablesTest, MalformedAndMissingFilesAreRefusedWithoutThrowing) {
  struct FileCase {
    const char* file;
    const char* text;  // null: removed
    const char* expected;
  };
  for (const FileCase& c : {
           FileCase{"levels.json", "{\"CombinedNewGamePlayLevels\": [", "levels.json: malformed JSON"},
           FileCase{"environments.json", nullptr, "environments.json: file not found"},
           FileCase{"mission_map.json", "", "mission_map.json: malformed JSON"},
           FileCase{"levels.json", "{\"MyLevels\": 4}", "levels.json: MyLevels: must be a list, not number"},
       }) {
    // Restores the full set first, because the case before may have removed a file or replaced its
    // text.
    writeAll(shipped());
    std::filesystem::remove(dir.path() / c.file);
    if (c.text) std::ofstream(dir.path() / c.file) << c.text;
    // Declared outside the macro, whose statement runs in a scope of its own, so the result can be
    // examined afterwards.
    LoadResult<GameTables> result;
    ASSERT_NO_THROW(result = loadGameTables(dir.path())) << c.file;
    std::string all = joined(result.faults);
    EXPECT_NE(all.find(c.expected), std::string::npos) << c.expected << "\ngot:\n" << all;
    EXPECT_FALSE(result.ok());
  }
}

TEST_F(BrokenTablesTest, ValidatorPrintsOneFaultALineAndFails) {
  DataFiles data = shipped();
  // Two faults are planted, but one line is expected: the negative count is reported first, and
  // the distance band of level 10 is not examined while a count is wrong.
  data.levels["CombinedNewGamePlayLevels"][3]["Assaulters"]["NumOfEnemies"] = -1;
  data.levels["MinDistEnemiesFromPlayer"][10] = 200;
  writeAll(data);
  std::ostringstream out;
  EXPECT_NE(validateDataDirectory(dir.path(), out), 0);
  std::istringstream lines(out.str());
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  // An ASSERT, because got[0] below needs the line to exist.
  ASSERT_EQ(got.size(), 1u) << out.str() << "(the band check waits for the counts to be clean)";
  // rfind with position 0 can match only at the start, so this tests that the line begins with the
  // file and record.
  EXPECT_EQ(got[0].rfind("levels.json: CombinedNewGamePlayLevels[3].Assaulters: NumOfEnemies", 0), 0u);

  // A directory that does not exist has to fail with a named file as well, not with an exception.
  std::ostringstream missing;
  EXPECT_NE(validateDataDirectory(dir.path() / "nowhere", missing), 0);
  EXPECT_NE(missing.str().find("mission_map.json: file not found"), std::string::npos);
}

}  // namespace
}  // namespace rl::test
