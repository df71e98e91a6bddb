/*
 * Turns the arsenal JSON file into a table of skins, weapon prices and upgrade lines in two
 * stages. The read functions walk the JSON and copy it into plain structs, then checkArsenalTable
 * judges the finished table, including rules that span records. Both stages report through a
 * TableReader into a list of faults, and loadArsenalTable hands out a table only when that list is
 * empty. loadArsenalTableOrFallback swaps in a built-in table otherwise, and shippedArsenalTable
 * keeps the outcome for the rest of the run.
 */
#include "common/ArsenalTable.h"

#include "common/TableReader.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <set>

namespace rl {

namespace {

using Json = nlohmann::json;

// The starters are the first of each group of three, the same numbers that get tier 0 in
// fallbackArsenalTable; change one without the other and the fallback breaks the price rules.
bool isStarter(int weaponNumber) { return weaponNumber == 1 || weaponNumber == 4 || weaponNumber == 7; }

bool knownStat(const std::string& stat) {
  return std::any_of(std::begin(kUpgradeStats), std::end(kUpgradeStats),
                     [&](const char* s) { return stat == s; });
}

// A rejected entry is skipped, so out can end up shorter than the JSON list, with later prices
// shifted down. The fault makes loadArsenalTable return before such a list is used.
void readIntList(TableReader& reader, const Json& obj, const char* key, const std::string& record,
                 std::vector<int>& out) {
  const Json* list = reader.array(obj, key, record);
  if (!list) return;
  out.clear();
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& v = (*list)[i];
    // The type test has to come first, since get<int64_t> throws on a string or a list. The upper
    // bound also keeps the cast to int below from overflowing.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 100000000) {
      reader.fault(recordAt(record, key, i), "must be a whole number of coins from 0 to 100000000");
      continue;
    }
    out.push_back(static_cast<int>(v.get<int64_t>()));
  }
}

SkinLook readSkin(TableReader& reader, const Json& j, const std::string& record) {
  SkinLook skin;
  if (!reader.expectObject(j, record)) return skin;
  reader.allowOnly(j, record, {"name", "pattern", "colors"});
  reader.readString(j, "name", record, skin.name, true);
  std::string pattern;
  reader.readString(j, "pattern", record, pattern, true);
  if (pattern == "factory")
    skin.pattern = SkinPattern::Factory;
  else if (pattern == "solid")
    skin.pattern = SkinPattern::Solid;
  else if (pattern == "camo")
    skin.pattern = SkinPattern::Camo;
  else if (j.contains("pattern"))
    reader.fault(record, "pattern must be \"factory\", \"solid\" or \"camo\", not \"" + pattern + "\"");
  // Colours may be left out, which leaves the list empty; how many a pattern needs is judged
  // later, in checkArsenalTable.
  if (auto it = j.find("colors"); it != j.end()) {
    if (!it->is_array()) {
      reader.fault(record, "colors must be a list of [r, g, b] colours");
    } else {
      for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        bool ok = c.is_array() && c.size() == 3;
        // With ok in the loop condition, c is indexed only once it is known to be a list of three:
        // [1, 0.5] is refused without touching c[2].
        for (std::size_t k = 0; ok && k < 3; ++k)
          ok = c[k].is_number() && c[k].get<double>() >= 0.0 && c[k].get<double>() <= 1.0;
        if (!ok) {
          reader.fault(recordAt(record, "colors", i), "must be [r, g, b] with each part from 0 to 1");
          continue;
        }
        skin.colors.emplace_back(c[0].get<float>(), c[1].get<float>(), c[2].get<float>());
      }
    }
  }
  return skin;
}

UpgradeLine readLine(TableReader& reader, const Json& j, const std::string& record) {
  UpgradeLine line;
  if (!reader.expectObject(j, record)) return line;
  reader.allowOnly(j, record, {"stat", "initialLevel", "finalLevel", "prices"});
  reader.readString(j, "stat", record, line.stat, true);
  reader.readInt(j, "initialLevel", record, line.initialLevel, true);
  reader.readInt(j, "finalLevel", record, line.finalLevel, true);
  readIntList(reader, j, "prices", record, line.prices);
  return line;
}

ArsenalWeapon readWeapon(TableReader& reader, const Json& j, const std::string& record) {
  ArsenalWeapon w;
  if (!reader.expectObject(j, record)) return w;
  reader.allowOnly(j, record, {"weaponNumber", "price", "upgrades", "skinPrices"});
  reader.readInt(j, "weaponNumber", record, w.weaponNumber, true);
  reader.readInt(j, "price", record, w.price, true);
  if (const Json* lines = reader.array(j, "upgrades", record))
    for (std::size_t i = 0; i < lines->size(); ++i)
      w.upgrades.push_back(readLine(reader, (*lines)[i], recordAt(record, "upgrades", i)));
  readIntList(reader, j, "skinPrices", record, w.skinPrices);
  return w;
}

// Each test guards the next: prices is indexed by level, so the function returns early unless the
// levels are in range and the list has the right length.
void checkLine(TableReader& reader, const UpgradeLine& line, const std::string& record) {
  if (!knownStat(line.stat))
    reader.fault(record, "stat must be \"clipsize\", \"damage\", \"stability\", \"fire\" or \"health\", not \"" +
                             line.stat + "\"");
  // The bar fills a fifth a level: levels run 1..5.
  if (line.initialLevel < 1 || line.finalLevel > 5 || line.initialLevel >= line.finalLevel) {
    reader.fault(record, "levels must rise from initialLevel to finalLevel within 1..5, not " +
                             std::to_string(line.initialLevel) + ".." + std::to_string(line.finalLevel));
    return;
  }
  // prices is indexed by the level being bought, so a line ending at level 5 needs six entries, 0
  // to 5.
  if (line.prices.size() != static_cast<std::size_t>(line.finalLevel) + 1) {
    reader.fault(record, "prices needs " + std::to_string(line.finalLevel + 1) +
                             " entries (one per level, from level 0), not " +
                             std::to_string(line.prices.size()));
    return;
  }
  // Only levels that can be bought are checked. With levels 1..5 and prices {0, 0, 200, 400, 600,
  // 800} the loop looks at 200 to 800; the first has no bought level before it to compare with,
  // and equal neighbours pass.
  for (int level = line.initialLevel + 1; level <= line.finalLevel; ++level) {
    const int p = line.prices[static_cast<std::size_t>(level)];
    if (p <= 0)
      reader.fault(record, "prices[" + std::to_string(level) + "] must be above 0: a level is bought");
    else if (level > line.initialLevel + 1 && p < line.prices[static_cast<std::size_t>(level - 1)])
      reader.fault(record, "prices[" + std::to_string(level) + "] is " + std::to_string(p) +
                               ", below the level before: a higher level must not cost less");
  }
}

}  // namespace

const ArsenalWeapon* ArsenalTable::find(int weaponNumber) const {
  // The pointer leads into the weapons vector, so it stays good only while the table lives and
  // that vector isn't changed.
  for (const ArsenalWeapon& w : weapons)
    if (w.weaponNumber == weaponNumber) return &w;
  return nullptr;
}

// A weapon the table lacks also gives 0, the price of a starter, so use find to tell the two
// apart.
int ArsenalTable::price(int weaponNumber) const {
  const ArsenalWeapon* w = find(weaponNumber);
  return w ? w->price : 0;
}

// Skins count from 1 while the list counts from 0: skin 3 reads skinPrices[2]. An unknown weapon
// or a skin number outside the list gives 0.
int ArsenalTable::skinPrice(int weaponNumber, int skinNumber) const {
  const ArsenalWeapon* w = find(weaponNumber);
  if (!w || skinNumber < 1 || skinNumber > static_cast<int>(w->skinPrices.size())) return 0;
  return w->skinPrices[static_cast<std::size_t>(skinNumber - 1)];
}

std::vector<std::string> checkArsenalTable(const ArsenalTable& table, const std::string& fileLabel) {
  std::vector<std::string> faults;
  TableReader reader(fileLabel, faults);
  if (table.skins.empty()) reader.fault("skins", "needs at least one skin (the factory finish)");
  for (std::size_t i = 0; i < table.skins.size(); ++i) {
    const SkinLook& s = table.skins[i];
    const std::string record = recordAt("", "skins", i);
    if (s.name.empty()) reader.fault(record, "name must not be empty");
    if (i == 0 && s.pattern != SkinPattern::Factory)
      reader.fault(record, "skin 1 is the weapon as it comes: its pattern must be \"factory\"");
    if (s.pattern == SkinPattern::Solid && s.colors.size() != 1)
      reader.fault(record, "a solid skin needs exactly one colour");
    if (s.pattern == SkinPattern::Camo && s.colors.size() < 2)
      reader.fault(record, "a camo skin needs at least two colours");
  }
  std::set<int> seen;
  for (std::size_t i = 0; i < table.weapons.size(); ++i) {
    const ArsenalWeapon& w = table.weapons[i];
    const std::string record = recordAt("", "weapons", i);
    const int n = w.weaponNumber;
    if (n < 1 || n > kShopWeapons) {
      reader.fault(record, "weaponNumber must be 1 to 9 (the shop's weapons), not " + std::to_string(n));
      // A number out of range stays out of seen, and the record's other rules are skipped because
      // they depend on which weapon it is.
      continue;
    }
    if (!seen.insert(n).second) reader.fault(record, "weapon " + std::to_string(n) + " is listed twice");
    if (isStarter(n) && w.price != 0)
      reader.fault(record, "weapon " + std::to_string(n) + " comes with the game: its price must be 0");
    if (!isStarter(n) && w.price <= 0)
      reader.fault(record, "price must be above 0, not " + std::to_string(w.price));
    std::set<std::string> stats;
    for (std::size_t k = 0; k < w.upgrades.size(); ++k) {
      const std::string lineRecord = recordAt(record, "upgrades", k);
      checkLine(reader, w.upgrades[k], lineRecord);
      if (!stats.insert(w.upgrades[k].stat).second)
        reader.fault(lineRecord, "stat \"" + w.upgrades[k].stat + "\" has a row already");
    }
    if (w.skinPrices.size() != table.skins.size()) {
      reader.fault(record, "skinPrices needs one price per skin (" + std::to_string(table.skins.size()) +
                               "), not " + std::to_string(w.skinPrices.size()));
    } else if (!w.skinPrices.empty() && w.skinPrices[0] != 0) {
      reader.fault(record, "skinPrices[0] must be 0: skin 1 is owned from the start");
    }
  }
  // seen holds only numbers in range and repeats were faulted above, so passing this loop as well
  // means exactly one entry per shop weapon.
  for (int n = 1; n <= kShopWeapons; ++n)
    if (!seen.count(n)) reader.fault("weapons", "weapon " + std::to_string(n) + " is missing");
  return faults;
}

LoadResult<ArsenalTable> loadArsenalTable(const std::filesystem::path& file) {
  LoadResult<ArsenalTable> result;
  TableReader reader(file.filename().string().empty() ? "arsenal.json" : file.filename().string(),
                     result.faults);
  auto json = reader.parse(file);
  if (!json || !reader.expectObject(*json, "")) return result;
  reader.allowOnly(*json, "", {"skins", "weapons"});
  ArsenalTable table;
  if (const Json* skins = reader.array(*json, "skins", ""))
    for (std::size_t i = 0; i < skins->size(); ++i)
      table.skins.push_back(readSkin(reader, (*skins)[i], recordAt("", "skins", i)));
  if (const Json* weapons = reader.array(*json, "weapons", ""))
    for (std::size_t i = 0; i < weapons->size(); ++i)
      table.weapons.push_back(readWeapon(reader, (*weapons)[i], recordAt("", "weapons", i)));
  // The rules are checked only on a table that was read whole; a skipped price, for example, would
  // otherwise bring a second fault about the list's length.
  if (!result.faults.empty()) return result;
  std::sort(table.weapons.begin(), table.weapons.end(),
            [](const ArsenalWeapon& a, const ArsenalWeapon& b) { return a.weaponNumber < b.weaponNumber; });
  result.faults = checkArsenalTable(table, reader.file());
  if (result.faults.empty()) result.value = std::move(table);
  return result;
}

ArsenalTable fallbackArsenalTable() {
  ArsenalTable table;
  table.skins.push_back({"FACTORY", SkinPattern::Factory, {}});
  for (int n = 1; n <= kShopWeapons; ++n) {
    // Weapons 1, 2 and 3 get tiers 0, 1 and 2 and so cost 0, 2000 and 4000; the pattern repeats
    // from 4 and from 7.
    const int tier = (n - 1) % 3;  // 0 the weapon that comes with the game
    ArsenalWeapon w;
    w.weaponNumber = n;
    w.price = tier * 2000;
    for (const char* stat : {"clipsize", "damage", "stability"})
      w.upgrades.push_back({stat, 1, 5, {0, 0, 200, 400, 600, 800}});
    w.skinPrices = {0};
    table.weapons.push_back(std::move(w));
  }
  return table;
}

ArsenalTable loadArsenalTableOrFallback(const std::filesystem::path& file) {
  auto loaded = loadArsenalTable(file);
  if (loaded.ok()) return std::move(*loaded.value);
  for (const auto& f : loaded.faults) log::error("arsenal: {}", f);
  log::error("arsenal: {} faults in the price table; the shop sells at its fallback prices",
             loaded.faults.size());
  return fallbackArsenalTable();
}

const ArsenalTable& shippedArsenalTable() {
  // Read on the first call and kept, so later edits to the file are not seen until the program
  // restarts. C++ runs this setup once even if several threads call together.
  static const ArsenalTable table = loadArsenalTableOrFallback(dataDirectory() / "arsenal.json");
  return table;
}

std::vector<std::string> arsenalTableFaults(const std::filesystem::path& dataDir) {
  return loadArsenalTable(dataDir / "arsenal.json").faults;
}

}  // namespace rl
