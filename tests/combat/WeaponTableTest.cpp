/*
 * Checks the weapon table loader against the shipped weapons.json and against damaged copies of
 * it. A broken case parses the shipped file afresh, makes its edit, writes the result to a
 * temporary directory and looks for the expected wording among the faults that loading returns.
 * The edits pick records by index and the messages quote shipped names and values, so a change to
 * the shipped data can call for a change here. The remaining tests cover upgrade levels, missing
 * or malformed files, and the fallback table used when a file is refused.
 */
#include "RuntimeFixture.h"

#include "combat/WeaponTableLoader.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>

namespace rl::test {
namespace {

using Json = nlohmann::json;

// Also the starting point for the broken cases, so it has to load without faults for a case to
// show the effect of its own edit.
const std::filesystem::path kShipped = std::filesystem::path(RL_DATA_DIR) / "weapons.json";

// Parses the file on each call, so a caller gets a copy of its own to edit. A missing or malformed
// file makes parse() throw, which fails the calling test.
Json shippedJson() {
  std::ifstream in(kShipped);
  return Json::parse(in);
}

// Puts one fault on a line. No expected text contains a line break, so a match can't run from one
// fault into the next.
std::string joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  return all;
}

// A soldier has 100 hit points and a body part takes twice the weapon's damage.
int bodyHitsToKill(int damage) {
  // The 2.0 keeps the division in floating point, so a part hit rounds up: 55 damage gives 100 /
  // 110 and 1 hit, 20 damage gives 2.5 and 3 hits. Damage must be above 0, since dividing by zero
  // gives an infinity that no int can hold.
  return static_cast<int>(std::ceil(100.0 / (2.0 * damage)));
}

TEST(WeaponTableTest, ShippedTableHoldsTwelveWeaponsThatKeepTheRules) {
  auto result = loadWeaponTable(kShipped);
  for (const auto& fault : result.faults) ADD_FAILURE() << fault;
  ASSERT_TRUE(result.ok());
  const WeaponTable& table = *result.value;
  ASSERT_EQ(table.weapons.size(), 12u);
  // The same data goes through the two other ways of checking: the table already in memory, and
  // the data directory, which is passed without the file name.
  EXPECT_TRUE(checkWeaponTable(table).empty());
  EXPECT_TRUE(weaponTableFaults(RL_DATA_DIR).empty());

  for (int n = 1; n <= kWeaponCount; ++n) {
    const WeaponConfig* w = table.find(n);
    ASSERT_NE(w, nullptr) << n;
    EXPECT_EQ(w->weaponClass, weaponClassOf(n)) << n;
    EXPECT_EQ(w->clipSizeTable.size(), 5u) << n;
  }
  // Weapon numbers run from 1 to 12, and a number past the end must give null rather than the last
  // record.
  EXPECT_EQ(table.find(13), nullptr);
  EXPECT_EQ(table.find(3)->projectileCount, 8);
  EXPECT_TRUE(table.find(3)->shellByShell);
  EXPECT_TRUE(table.find(kFlameThrowerNumber)->isFlameThrougher);
  EXPECT_TRUE(table.find(kGrenadeNumber)->IsGernade);
  EXPECT_TRUE(table.find(kRocketLauncherNumber)->RocketRpg);

  // A sniper rifle drops a soldier with one or two body shots before any upgrade, and
  // its upgrades only help.
  for (int n = 4; n <= 6; ++n) {
    // Two hits or fewer means at least 25 damage at level 1: 100 / (2 × 25) is 2, while 24 gives
    // 2.08 and rounds up to 3.
    const WeaponConfig& w = *table.find(n);
    EXPECT_LE(bodyHitsToKill(w.damageAt(1)), 2) << w.name;
    EXPECT_GT(w.damageAt(5), w.damageAt(1)) << w.name;
    // Damage must rise, but the hit count need only not rise: 55 and 90 damage both kill with one
    // hit, and no upgrade can improve on that.
    EXPECT_LE(bodyHitsToKill(w.damageAt(5)), bodyHitsToKill(w.damageAt(1))) << w.name;
    EXPECT_LT(w.zoomFOV, 20.0f) << w.name << ": a sniper scope magnifies";
  }
  // An assault rifle needs several hits, so the sniper rifles are worth their price.
  EXPECT_GT(bodyHitsToKill(table.find(1)->damageAt(1)), 2);
}

// Stored level n reads entry n - 1, so 2 gives 62 and 5 gives 90. Levels 0 and -3 fall back to the
// first entry, and 9 to the last.
TEST(WeaponTableTest, StoredUpgradeLevelsReadTheirTableEntries) {
  WeaponConfig w;
  w.damageTable = {55, 62, 70, 80, 90};
  struct Case {
    int storedLevel;
    int damage;
  };
  // The bars store 1..5; a key nobody wrote reads 0; anything else is kept in range.
  for (Case c :
       {Case{0, 55}, Case{1, 55}, Case{2, 62}, Case{4, 80}, Case{5, 90}, Case{9, 90}, Case{-3, 55}})
    EXPECT_EQ(w.damageAt(c.storedLevel), c.damage) << "stored level " << c.storedLevel;
  // A weapon without a table keeps its own value.
  EXPECT_EQ(w.clipSizeAt(3), w.bulletsPerClip);
}

// One way to damage the shipped table. breakIt edits the parsed document in place and may replace
// it altogether; what labels the case when a check fails.
struct BrokenCase {
  const char* what;
  std::function<void(Json&)> breakIt;
  std::vector<std::string> expected;  // each must appear in one fault
};

// The index counts from 0, so in the shipped file weapon 4 is at index 3. The result refers into
// d, so an edit through it changes the document. An index past the end doesn't fail: the JSON
// library fills the list up with nulls.
Json& weapon(Json& d, int index) {
  return d["weapons"][index];
}

// The list is built on the first call and shared after that. A case names the faults that must
// appear, not the full set, so further faults don't fail it. One edit can cause several:
// renumbering weapon 1 as 13 breaks the range rule and also leaves number 1 without a record.
const std::vector<BrokenCase>& brokenCases() {
  static const std::vector<BrokenCase> all = {
      {"number outside the table",
       [](Json& d) { weapon(d, 0)["weaponNumber"] = 13; },
       {"weapons.json: weapons[0] \"Carbine\": weaponNumber must be 1 to 12",
        "weapons.json: weapons: weapon 1 is missing"}},
      {"number used twice",
       [](Json& d) { weapon(d, 4)["weaponNumber"] = 4; },
       {"weapons.json: weapons[4] \"Marksman rifle\": weaponNumber 4 is used again (first by "
        "weapons[3])",
        "weapons.json: weapons: weapon 5 is missing"}},
      {"a launcher that launches nothing",
       [](Json& d) { weapon(d, 11)["RocketRpg"] = false; },
       {"weapons.json: weapons[11] \"Rocket launcher\": weapon 12 is the rocket launcher: RocketRpg must be true"}},
      {"a launcher that is also thrown",
       [](Json& d) { weapon(d, 11)["projectilePoolIndex"] = 1; },
       {"weapons.json: weapons[11] \"Rocket launcher\": a rocket launcher fires along its sight and launches its "
        "rocket where that lands: it can't also be a grenade, a flame thrower or a pooled projectile"}},
      {"record left out",
       [](Json& d) { d["weapons"].erase(8); },
       {"weapons.json: weapons: weapon 9 is missing (numbers 1 to 12 must each have a record)"}},
      {"class outside the number's block",
       [](Json& d) { weapon(d, 5)["weaponClass"] = "Gunner"; },
       {"weapons.json: weapons[5] \"Anti-materiel rifle\": weapon 6 belongs to the sniper block "
        "(4-6) but "
        "weaponClass is Gunner"}},
      {"unknown class",
       [](Json& d) { weapon(d, 1)["weaponClass"] = "Rifle"; },
       {"weapons[1] \"Battle rifle\": weaponClass must be \"Assault\", \"Sniper\" or \"Gunner\", "
        "not \"Rifle\""}},
      {"four upgrade levels",
       [](Json& d) { weapon(d, 0)["clipSizeTable"].erase(4); },
       {"weapons[0] \"Carbine\": clipSizeTable needs 5 entries, one per upgrade level, not 4"}},
      {"empty magazine at a level",
       [](Json& d) { weapon(d, 6)["clipSizeTable"][0] = 0; },
       {"weapons[6] \"Light machine gun\": clipSizeTable[0] must be at least 1, not 0"}},
      {"an upgrade that weakens",
       [](Json& d) { weapon(d, 3)["damageTable"][3] = 40; },
       {"weapons[3] \"Bolt-action rifle\": damageTable[3] is 40, below the level before (70): an "
        "upgrade must "
        "not make the weapon worse"}},
      {"no time between shots",
       [](Json& d) { weapon(d, 7)["fireRate"] = 0; },
       {"weapons[7] \"Medium machine gun\": fireRate must be above 0, not 0 (seconds between "
        "shots)"}},
      {"zoom wider than the view",
       [](Json& d) { weapon(d, 4)["zoomFOV"] = 90; },
       {"weapons[4] \"Marksman rifle\": zoomFOV must lie between 0 and 90 degrees (both excluded), "
        "not 90"}},
      {"zoom with no view at all",
       [](Json& d) { weapon(d, 3)["zoomFOV"] = -5; },
       {"weapons[3] \"Bolt-action rifle\": zoomFOV must lie between 0 and 90 degrees (both "
        "excluded), not -5"}},
      {"reserve above the cap",
       [](Json& d) { weapon(d, 6)["ammoTable"][4] = 1200; },
       {"weapons[6] \"Light machine gun\": ammoTable[4] is 1200, above maxAmmo 999"}},
      {"shell-by-shell loading a whole magazine",
       [](Json& d) { weapon(d, 2)["bulletsToReload"] = 6; },
       {"weapons[2] \"Pump shotgun\": shellByShell needs bulletsToReload from 1 to one less than "
        "the smallest "
        "clip size (6), not 6"}},
      {"grenade without a projectile",
       [](Json& d) { weapon(d, 10)["projectilePoolIndex"] = 0; },
       {"weapons[10] \"Hand grenade\": a grenade is thrown: projectilePoolIndex must name a pool "
        "entry (1 or "
        "more), not 0"}},
      {"flame thrower that isn't one",
       [](Json& d) { weapon(d, 9)["isFlameThrougher"] = false; },
       {"weapons[9] \"Flame thrower\": weapon 10 is the flame thrower: isFlameThrougher must be "
        "true"}},
      {"wrong type",
       [](Json& d) { weapon(d, 1)["damage"] = "lots"; },
       {"weapons[1] \"Battle rifle\": damage must be a whole number, not string"}},
      {"fraction in an upgrade table",
       [](Json& d) { weapon(d, 0)["damageTable"][2] = 3.5; },
       {"weapons[0] \"Carbine\".damageTable[2]: must be a whole number, not number"}},
      {"misspelt field",
       [](Json& d) {
         // Renames the key by copying the value and then erasing the old key. The copy has to come
         // first, because reading an absent key with [] would insert a null.
         weapon(d, 0)["fireRat"] = weapon(d, 0)["fireRate"];
         weapon(d, 0).erase("fireRate");
       },
       {"weapons[0] \"Carbine\": unknown field \"fireRat\""}},
      {"vector with two numbers",
       [](Json& d) {
         weapon(d, 5)["shellScale"] = Json::array({1, 1});
       },
       {"weapons[5] \"Anti-materiel rifle\": shellScale must be a list of three numbers [x, y, "
        "z]"}},
      {"a scope step wider than the view",
       [](Json& d) { weapon(d, 3)["zoomSteps"][1] = 95; },
       {"weapons[3] \"Bolt-action rifle\".zoomSteps[1]: must lie between 0 and 90 degrees (both "
        "excluded), not 95"}},
      {"scope steps that are no list",
       [](Json& d) { weapon(d, 4)["zoomSteps"] = "many"; },
       {"weapons[4] \"Marksman rifle\": zoomSteps must be a list of fields of view, not string"}},
      {"missing upgrade table",
       [](Json& d) { weapon(d, 8).erase("ammoTable"); },
       {"weapons[8] \"Heavy machine gun\": missing ammoTable"}},
      {"faults of several records together",
       [](Json& d) {
         // The two faults lie in different records, and both must come back from a single load, so
         // the loader can't stop at the first bad record.
         weapon(d, 0)["reloadTime"] = 0;
         weapon(d, 8)["zoomFOV"] = 120;
       },
       {"weapons[0] \"Carbine\": reloadTime must be above 0, not 0",
        "weapons[8] \"Heavy machine gun\": zoomFOV must lie between 0 and 90 degrees"}},
      {"table under another name",
       [](Json& d) {
         // The new object is built completely from the old list before d is replaced. The outer
         // braces make an object with the single key "guns", which gives one fault for the unknown
         // key and another for the absent list.
         d = Json{{"guns", d["weapons"]}};
       },
       {"weapons.json: unknown field \"guns\"", "weapons.json: missing list weapons"}},
      {"file is a list",
       [](Json& d) {
         d = Json::array({1, 2});
       },
       {"weapons.json: must be an object, not array"}},
      {"record is a number",
       [](Json& d) { weapon(d, 2) = 3; },
       {"weapons.json: weapons[2]: must be an object, not number"}},
  };
  return all;
}

// Gives a test its own temporary directory. The file in it keeps the name weapons.json because the
// expected messages begin with that name and weaponTableFaults() is given only the directory.
class BrokenWeaponTableTest : public ::testing::Test {
 protected:
  std::filesystem::path write(const Json& d) {
    auto path = dir.path() / "weapons.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file. Opening it also empties the file left by the case before.
    std::ofstream(path) << d.dump(1);
    return path;
  }
  TempDir dir;
};

TEST_F(BrokenWeaponTableTest, EachBrokenTableIsRefusedNamingFileRecordAndRule) {
  for (const BrokenCase& c : brokenCases()) {
    Json data = shippedJson();
    c.breakIt(data);
    auto result = loadWeaponTable(write(data));
    EXPECT_FALSE(result.ok()) << c.what;
    // A refused load must hand out no table at all, not one holding the records that happened to
    // be good.
    EXPECT_FALSE(result.value) << c.what;
    std::string all = joined(result.faults);
    for (const auto& expected : c.expected)
      EXPECT_NE(all.find(expected), std::string::npos)
          << c.what << "\nexpected: " << expected << "\ngot:\n"
          << all;
  }
}

TEST_F(BrokenWeaponTableTest, MissingAndMalformedFilesAreRefusedWithoutThrowing) {
  struct FileCase {
    const char* text;  // null: no file
    const char* expected;
  };
  for (FileCase c :
       {FileCase{nullptr, "weapons.json: file not found"},
        FileCase{"{\"weapons\": [", "weapons.json: malformed JSON"},
        FileCase{"", "weapons.json: malformed JSON"},
        FileCase{"{\"weapons\": 4}", "weapons.json: weapons: must be a list, not number"}}) {
    // The case with null text needs the file to be absent, so whatever an earlier round wrote goes
    // first. Removing a file that isn't there is no error.
    std::filesystem::remove(dir.path() / "weapons.json");
    // An empty text still creates the file, because opening the stream does that. So "" tests an
    // empty file, which counts as malformed, and only null tests a missing one.
    if (c.text) std::ofstream(dir.path() / "weapons.json") << c.text;
    LoadResult<WeaponTable> result;
    // The JSON library reports bad syntax by throwing, so the loader has to turn that into a
    // fault.
    ASSERT_NO_THROW(result = loadWeaponTable(dir.path() / "weapons.json")) << c.expected;
    EXPECT_FALSE(result.ok());
    EXPECT_NE(joined(result.faults).find(c.expected), std::string::npos) << c.expected << "\ngot:\n"
                                                                         << joined(result.faults);
    EXPECT_FALSE(weaponTableFaults(dir.path()).empty());
  }
}

TEST_F(BrokenWeaponTableTest, ARefusedFileIsLoggedAndThePlainFallbackPlays) {
  Json data = shippedJson();
  weapon(data, 3)["fireRate"] = -1;
  auto path = write(data);
  // Must exist before the load, or the messages logged during it would be missed.
  log::Capture capture;
  WeaponTable table = loadWeaponTableOrFallback(path);
  EXPECT_TRUE(
      capture.contains("weapons[3] \"Bolt-action rifle\": fireRate must be above 0, not -1"));
  EXPECT_TRUE(capture.contains("playing with the plain fallback weapons"));

  ASSERT_EQ(table.weapons.size(), static_cast<std::size_t>(kWeaponCount));
  // The fallback has to satisfy the same rules as a table read from a file, with a record for each
  // number and the class that belongs to it.
  EXPECT_TRUE(checkWeaponTable(table).empty()) << joined(checkWeaponTable(table));
  for (int n = 1; n <= kWeaponCount; ++n) {
    const WeaponConfig* w = table.find(n);
    ASSERT_NE(w, nullptr) << n;
    EXPECT_EQ(w->weaponClass, weaponClassOf(n));
    EXPECT_GT(w->fireRate, 0.0f);
  }
  // Weapon 4 is the record given a fireRate of -1 above, so this also shows that the bad value
  // didn't get through.
  EXPECT_EQ(table.find(4)->fireRate, WeaponConfig{}.fireRate)
      << "the fallback plays at the defaults";

  // The shipped file gives the shipped table, not the fallback.
  log::Capture clean;
  // The name tells the two tables apart: it comes from the shipped record at index 3. The second
  // capture starts after the refused load, so the errors logged there don't count against this
  // one.
  EXPECT_EQ(loadWeaponTableOrFallback(kShipped).find(4)->name, "Bolt-action rifle");
  EXPECT_TRUE(clean.errors().empty());
}

}  // namespace
}  // namespace rl::test
