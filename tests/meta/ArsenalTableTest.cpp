/*
 * Loads weapon and skin prices from JSON and checks three outcomes: the shipped table is accepted,
 * a faulty one is refused with a message naming the record and the rule, and an unusable file
 * gives way to a built-in fallback. The faulty tables are assembled from text fragments, written
 * to temporary files and passed through the same loader as the shipped one, so parsing and rule
 * checks are exercised together.
 */
#include "common/ArsenalTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rl::test {
namespace {

// The name becomes part of the file name, which keeps the cases apart; a later run overwrites the
// same files. The temporary stream closes before the path is returned, so the loader sees the full
// text.
std::filesystem::path writeTable(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / ("arsenal_test_" + name + ".json");
  std::ofstream(path) << text;
  return path;
}

TEST(ArsenalTableTest, TheShippedPricesLoadCleanAndKeepTheirShape) {
  auto loaded = loadArsenalTable(std::filesystem::path(RL_DATA_DIR) / "arsenal.json");
  for (const auto& f : loaded.faults) ADD_FAILURE() << f;
  ASSERT_TRUE(loaded.ok());
  const ArsenalTable& t = *loaded.value;
  ASSERT_EQ(t.weapons.size(), 9u);
  // Weapons come in blocks of three, and the first of each block, 1, 4 and 7, costs nothing.
  for (int n : {1, 4, 7}) EXPECT_EQ(t.price(n), 0) << n;
  // Within a block the later weapons cost more.
  for (int first : {1, 4, 7}) {
    EXPECT_LT(t.price(first + 1), t.price(first + 2)) << first;
  }
  EXPECT_EQ(t.skinPrice(4, 1), 0);
  EXPECT_GT(t.skinPrice(4, 3), 0);
  // A skin or weapon number the table doesn't have is priced 0, the same as a free one, so a price
  // of 0 alone doesn't prove that the item exists.
  EXPECT_EQ(t.skinPrice(4, 99), 0);
  EXPECT_EQ(t.price(42), 0);
}

TEST(ArsenalTableTest, FaultsNameTheRecordAndTheRule) {
  const std::string skins = R"("skins": [{"name": "FACTORY", "pattern": "factory"},
                                         {"name": "DESERT", "pattern": "camo", "colors": [[0.7, 0.6, 0.4]]}])";
  // The lines text goes inside the upgrades brackets, so two rows can be passed joined by a comma,
  // while skinPrices must bring its own brackets.
  auto weapon = [](int n, int price, const std::string& lines, const std::string& skinPrices) {
    return R"({"weaponNumber": )" + std::to_string(n) + R"(, "price": )" + std::to_string(price) +
           R"(, "upgrades": [)" + lines + R"(], "skinPrices": )" + skinPrices + "}";
  };
  // Prices are indexed by level from 0, so a row ending at level 5 needs 6 entries. They may not
  // fall from level 1 upwards: in the case with 0, 0, 30, 20 the entry at index 3 is reported.
  const std::string goodLine = R"({"stat": "damage", "initialLevel": 1, "finalLevel": 5, "prices": [0, 0, 10, 20, 30, 40]})";
  struct Case {
    std::string text;
    std::string fault;
  };
  // The shared skins fragment holds a camo skin with one colour, and the tables list at most one
  // weapon, so a case can break more rules than the one it is written for.
  const Case cases[] = {
      {"{ broken", "malformed JSON"},
      {"{" + skins + R"(, "weapons": [)" + weapon(1, 5, goodLine, "[0, 10]") + "]}",
       "weapons[0]: weapon 1 comes with the game: its price must be 0"},
      {"{" + skins + R"(, "weapons": [)" + weapon(2, 0, goodLine, "[0, 10]") + "]}",
       "weapons[0]: price must be above 0"},
      {"{" + skins + R"(, "weapons": [)" + weapon(1, 0, goodLine, "[0, 10]") + "]}",
       "skins[1]: a camo skin needs at least two colours"},
      {"{" + skins + R"(, "weapons": [)" +
           weapon(1, 0, R"({"stat": "speed", "initialLevel": 1, "finalLevel": 5, "prices": [0, 0, 1, 2, 3, 4]})", "[0, 1]") +
           "]}",
       "stat must be"},
      {"{" + skins + R"(, "weapons": [)" +
           weapon(1, 0, R"({"stat": "damage", "initialLevel": 1, "finalLevel": 6, "prices": [0, 0, 1, 2, 3, 4, 5]})", "[0, 1]") +
           "]}",
       "levels must rise from initialLevel to finalLevel within 1..5"},
      {"{" + skins + R"(, "weapons": [)" +
           weapon(1, 0, R"({"stat": "damage", "initialLevel": 1, "finalLevel": 5, "prices": [0, 0, 10, 20]})", "[0, 1]") +
           "]}",
       "prices needs 6 entries"},
      {"{" + skins + R"(, "weapons": [)" +
           weapon(1, 0, R"({"stat": "damage", "initialLevel": 1, "finalLevel": 5, "prices": [0, 0, 30, 20, 40, 50]})", "[0, 1]") +
           "]}",
       "prices[3] is 20, below the level before"},
      {"{" + skins + R"(, "weapons": [)" + weapon(1, 0, goodLine + "," + goodLine, "[0, 1]") + "]}",
       "stat \"damage\" has a row already"},
      {"{" + skins + R"(, "weapons": [)" + weapon(1, 0, goodLine, "[5, 1]") + "]}",
       "skinPrices[0] must be 0"},
      {"{" + skins + R"(, "weapons": [)" + weapon(1, 0, goodLine, "[0, -3]") + "]}",
       "weapons[0].skinPrices[1]: must be a whole number of coins"},
      {"{" + skins + R"(, "weapons": [)" + weapon(1, 0, goodLine, "[0, 1]") + "]}",
       "weapons: weapon 9 is missing"},
      {"{" + skins + R"(, "weapons": [], "extra": 1})", "unknown field \"extra\""},
  };
  int i = 0;
  for (const Case& c : cases) {
    auto loaded = loadArsenalTable(writeTable(std::to_string(i++), c.text));
    EXPECT_FALSE(loaded.ok()) << c.text;
    bool found = false;
    // Any fault containing the expected text will do, because others may be reported before it.
    for (const auto& f : loaded.faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << "no fault \"" << c.fault << "\" for " << c.text << "\nfirst: "
                       << (loaded.faults.empty() ? "" : loaded.faults.front());
  }
}

TEST(ArsenalTableTest, ABrokenFileSellsFromTheFallback) {
  // An empty array is valid JSON but holds no table, so the loader has to turn to the fallback.
  ArsenalTable t = loadArsenalTableOrFallback(writeTable("missing_fields", "[]"));
  // The fallback must pass the same rules as a loaded table, including all nine weapons and a free
  // weapon 1.
  EXPECT_TRUE(checkArsenalTable(t).empty());
  EXPECT_EQ(t.weapons.size(), 9u);
  EXPECT_EQ(t.price(1), 0);
  EXPECT_GT(t.price(5), 0);
  ASSERT_EQ(t.skins.size(), 1u);
  EXPECT_EQ(t.skins[0].pattern, SkinPattern::Factory);
}

}  // namespace
}  // namespace rl::test
