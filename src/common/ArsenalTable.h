#pragma once
// The arsenal's prices as data/arsenal.json holds them: what each of the nine shop weapons
// costs, the stat rows its upgrade page offers (levels and the price of reaching each),
// the skins every weapon can wear and what each costs on each weapon. A file that breaks a
// rule is refused with every fault named; the shop then sells from the fallback table.
#include "common/LoadResult.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rl {

// Weapons 1..9 are sold in the arsenal; 1, 4 and 7 come with the game.
inline constexpr int kShopWeapons = 9;
// The stat names an upgrade row may carry, in the order of the purchase effect's icons.
inline constexpr const char* kUpgradeStats[] = {"clipsize", "damage", "stability", "fire", "health"};

// How a skin paints the weapon's body parts.
enum class SkinPattern { Factory, Solid, Camo };

struct SkinLook {
  std::string name;  // shown on the skin's tab
  SkinPattern pattern = SkinPattern::Factory;
  std::vector<Vec3> colors;  // camo: the blotch colours, the first is the ground
};

struct UpgradeLine {
  std::string stat;  // one of kUpgradeStats
  int initialLevel = 1;
  int finalLevel = 5;
  // Price of reaching each level, indexed by level (entries up to initialLevel unused).
  std::vector<int> prices;
};

struct ArsenalWeapon {
  int weaponNumber = 0;
  int price = 0;
  std::vector<UpgradeLine> upgrades;
  std::vector<int> skinPrices;  // one per skin of the table, skin 1 first (free)
};

struct ArsenalTable {
  std::vector<SkinLook> skins;
  std::vector<ArsenalWeapon> weapons;  // ordered by weapon number

  // Null for a number past the shop.
  const ArsenalWeapon* find(int weaponNumber) const;
  // The price on a weapon's card, 0 for one the table lacks.
  int price(int weaponNumber) const;
  // The price of skin `skinNumber` (1-based) on a weapon; 0 out of range.
  int skinPrice(int weaponNumber, int skinNumber) const;
};

LoadResult<ArsenalTable> loadArsenalTable(const std::filesystem::path& file);
std::vector<std::string> checkArsenalTable(const ArsenalTable& table,
                                           const std::string& fileLabel = "arsenal.json");
// A plain shop that still sells: rising prices, three stat rows, a factory skin.
ArsenalTable fallbackArsenalTable();
ArsenalTable loadArsenalTableOrFallback(const std::filesystem::path& file);
// The table of the game's data folder, loaded once per process.
const ArsenalTable& shippedArsenalTable();
// For the data validator: the faults of `dataDir`/arsenal.json, empty when it is clean.
std::vector<std::string> arsenalTableFaults(const std::filesystem::path& dataDir);

}  // namespace rl
