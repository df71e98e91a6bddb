/*
 * Checks the table that makes soldiers more dangerous as levels rise. Small tables are built as
 * text from two markers, written to a temporary difficulty.json and loaded; the values for a level
 * are then read with forLevel and, where counts matter, passed on to an NpcShooter. Broken
 * variants must be refused with a telling fault, and the fallback must match a default NpcShooter.
 * The shipped table is tested separately, level by level, and once more through the data
 * validator.
 */
#include "RuntimeFixture.h"

#include "level/DataValidator.h"
#include "level/DifficultyTable.h"
#include "level/SoldierFire.h"
#include "platform/fpskit/NpcShooter.h"

#include <fstream>
#include <sstream>

namespace rl::test {
namespace {

// The broken cases edit this text by exact match, so its spacing and numbers are tied to the
// fragments they search for.
constexpr const char* kMarker1 =
    R"({"level": 1, "reactionTime": 2, "baseSpread": 2, "spreadPerMetre": 0.02, "settledSpread": 0.5,
        "settleTime": 10, "damage": 2, "burstMin": 1, "burstMax": 2, "burstPauseMin": 2, "burstPauseMax": 3,
        "maxFiring": 1})";
// Ten levels after the first marker, so level 6 lies exactly halfway: damage (2 + 6) / 2 = 4,
// reaction time (2 + 1) / 2 = 1.5.
constexpr const char* kMarker11 =
    R"({"level": 11, "reactionTime": 1, "baseSpread": 1, "spreadPerMetre": 0.01, "settledSpread": 0.3,
        "settleTime": 6, "damage": 6, "burstMin": 3, "burstMax": 5, "burstPauseMin": 1, "burstPauseMax": 2,
        "maxFiring": 3})";

std::string table(const std::string& markers) { return R"({"Levels": [)" + markers + "]}"; }

class DifficultyTableTest : public ::testing::Test {
 protected:
  // The stream is a temporary and closes at the end of its statement, so the file is complete
  // before it is loaded; a second call replaces the first text.
  LoadResult<DifficultyTable> load(const std::string& text) {
    std::ofstream(dir.path() / "difficulty.json") << text;
    return loadDifficultyTable(dir.path() / "difficulty.json");
  }
  TempDir dir;
};

// Between two markers a level takes the values in proportion; before the first and past
// the last the nearest marker holds; the counts are rounded when they reach the soldier.
TEST_F(DifficultyTableTest, LevelsBetweenMarkersTakeTheValuesInProportion) {
  auto loaded = load(table(std::string(kMarker1) + "," + kMarker11));
  ASSERT_TRUE(loaded.ok()) << (loaded.faults.empty() ? "" : loaded.faults.front());
  const DifficultyTable& t = *loaded.value;
  struct Case {
    int level;
    float damage, reaction;
    int burstMin, maxFiring;
  };
  // Levels -3 and 400 lie outside the markers and take the values of levels 1 and 11. At level 6
  // burstMin and maxFiring are both (1 + 3) / 2 = 2.
  for (const Case& c : {Case{-3, 2, 2, 1, 1}, Case{1, 2, 2, 1, 1}, Case{6, 4, 1.5f, 2, 2}, Case{11, 6, 1, 3, 3},
                        Case{400, 6, 1, 3, 3}}) {
    SoldierFire f = t.forLevel(c.level);
    EXPECT_FLOAT_EQ(f.damage, c.damage) << "level " << c.level;
    EXPECT_FLOAT_EQ(f.reactionTime, c.reaction) << "level " << c.level;
    // The shooter is filled by applySoldierFire, so burstMin is checked as the soldier gets it and
    // not as the table holds it.
    NpcShooter gun;
    applySoldierFire(f, gun);
    EXPECT_EQ(gun.burstMin, c.burstMin) << "level " << c.level;
    EXPECT_FLOAT_EQ(gun.damage, c.damage) << "level " << c.level;
    EXPECT_EQ(maxFiringOf(f), c.maxFiring) << "level " << c.level;
  }
}

// A broken table is refused with the rule it breaks; the game then fights by the
// fallback, which is the soldiers' own fire on every level.
TEST_F(DifficultyTableTest, ABrokenTableIsRefusedNamingTheRule) {
  std::string m1 = kMarker1;
  // Replaces the first match in a copy of the level 1 marker. If the fragment is absent, find
  // gives npos and replace throws, so a mistyped case cannot pass by testing an unchanged table.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string s = m1;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string text;
    const char* fault;
  };
  // Some rows break a rule between two fields, such as a burstMin of 4 over a burstMax of 2. 1e39
  // is a valid JSON number but exceeds the largest float, about 3.4e38. "settletime" differs from
  // the real name in one letter's case, which is enough to be refused.
  for (const Case& c : {
           Case{"{\"Levels\": [", "difficulty.json: malformed JSON"},
           Case{"{}", "Levels"},
           Case{table(""), "needs 1 to"},
           Case{table(with("\"level\": 1", "\"level\": 3")), "the first marker must be level 1"},
           Case{table(m1 + "," + m1), "does not come after level 1"},
           Case{table(with("\"damage\": 2", "\"damage\": -2")), "damage is -2"},
           Case{table(with("\"damage\": 2", "\"damage\": 1e39")), "damage"},
           Case{table(with("\"damage\": 2,", "")), "damage"},
           Case{table(with("\"burstMax\": 2", "\"burstMax\": 0.5")), "burstMax"},
           Case{table(with("\"burstMin\": 1", "\"burstMin\": 4")), "burstMax is below burstMin"},
           Case{table(with("\"burstPauseMax\": 3", "\"burstPauseMax\": 1")), "burstPauseMax is below burstPauseMin"},
           Case{table(with("\"maxFiring\": 1", "\"maxFiring\": 0")), "maxFiring"},
           Case{table(with("\"settleTime\"", "\"settletime\"")), "settletime"},
           Case{"[1, 2]", "difficulty.json"},
       }) {
    LoadResult<DifficultyTable> r;
    ASSERT_NO_THROW(r = load(c.text)) << c.text;
    EXPECT_FALSE(r.ok()) << c.text;
    std::string all;
    for (const auto& f : r.faults) all += f + "\n";
    EXPECT_NE(all.find(c.fault), std::string::npos) << c.fault << "\ngot:\n" << all;
  }
  std::ofstream(dir.path() / "difficulty.json") << "{ broken";
  DifficultyTable fallback = loadDifficultyTableOrFallback(dir.path() / "difficulty.json");
  NpcShooter defaults;
  // A high level is asked for on purpose: the fallback has no curve, so even level 250 gets the
  // default fire.
  SoldierFire f = fallback.forLevel(250);
  EXPECT_FLOAT_EQ(f.damage, defaults.damage);
  EXPECT_FLOAT_EQ(f.baseSpread, defaults.baseSpread);
  EXPECT_FLOAT_EQ(f.reactionTime, defaults.reactionTime);
}

// The shipped curve only ever gets harder: from level to level the soldiers shoot sooner,
// straighter, harder and more of them at once, never the other way.
TEST(ShippedDifficultyTest, TheCurveNeverEases) {
  auto loaded = loadDifficultyTable(std::filesystem::path(RL_DATA_DIR) / "difficulty.json");
  ASSERT_TRUE(loaded.ok()) << (loaded.faults.empty() ? "" : loaded.faults.front());
  SoldierFire before = loaded.value->forLevel(1);
  // Each level is compared with the one before it. Equal values are allowed, so the curve may have
  // flat stretches.
  for (int level = 2; level <= 520; ++level) {
    SoldierFire f = loaded.value->forLevel(level);
    EXPECT_LE(f.reactionTime, before.reactionTime) << level;
    EXPECT_LE(f.baseSpread, before.baseSpread) << level;
    EXPECT_LE(f.spreadPerMetre, before.spreadPerMetre) << level;
    EXPECT_LE(f.settledSpread, before.settledSpread) << level;
    EXPECT_LE(f.settleTime, before.settleTime) << level;
    EXPECT_GE(f.damage, before.damage) << level;
    EXPECT_GE(f.maxFiring, before.maxFiring) << level;
    before = f;
  }
  // The loop alone would accept a completely flat table; these strict comparisons demand that the
  // last level is harder than the first.
  EXPECT_LT(loaded.value->forLevel(520).reactionTime, loaded.value->forLevel(1).reactionTime);
  EXPECT_GT(loaded.value->forLevel(520).damage, loaded.value->forLevel(1).damage);
}

// The validator reads the table with the others: a broken one fails `validate`.
TEST_F(DifficultyTableTest, TheValidatorNamesABrokenTable) {
  // The validator reads the whole data directory, so everything is copied, subfolders included.
  for (const auto& entry : std::filesystem::directory_iterator(RL_DATA_DIR))
    std::filesystem::copy(entry.path(), dir.path() / entry.path().filename(),
                          std::filesystem::copy_options::recursive);
  std::ostringstream clean;
  // The untouched copy has to pass first; the failure below can then come only from the replaced
  // difficulty.json.
  EXPECT_EQ(validateDataDirectory(dir.path(), clean), 0) << clean.str();
  // The marker is valid by itself, but as the only one it makes the table start at level 11.
  std::ofstream(dir.path() / "difficulty.json") << table(std::string(kMarker11));
  std::ostringstream out;
  EXPECT_NE(validateDataDirectory(dir.path(), out), 0);
  EXPECT_NE(out.str().find("difficulty.json: Levels[0]: the first marker must be level 1"), std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace rl::test
