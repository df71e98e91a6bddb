#pragma once
// Loading of weapons.json: every weapon the player can hold, each with its firing data
// and its tables by upgrade level. A file that breaks a rule is refused with every fault
// named (file, record, rule); the game then plays with the fallback table.
#include "combat/WeaponConfig.h"
#include "common/LoadResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rl {

struct WeaponTable {
  // Ordered by weapon number.
  std::vector<WeaponConfig> weapons;

  // Null for a number the table doesn't hold.
  const WeaponConfig* find(int weaponNumber) const;
};

LoadResult<WeaponTable> loadWeaponTable(const std::filesystem::path& file);

// The rules a table must keep (numbers, classes, upgrade tables, ranges), as faults
// against `fileLabel`. loadWeaponTable applies them; they hold for the fallback too.
std::vector<std::string> checkWeaponTable(const WeaponTable& table,
                                          const std::string& fileLabel = "weapons.json");

// Every weapon at its construction defaults, with its number, class and kind set and
// the defaults repeated over the upgrade levels: plain, but it plays.
WeaponTable fallbackWeaponTable();

// The table from `file`, or the fallback with each fault logged as an error.
WeaponTable loadWeaponTableOrFallback(const std::filesystem::path& file);

// For the data validator: the faults of `dataDir`/weapons.json, empty when it is clean.
std::vector<std::string> weaponTableFaults(const std::filesystem::path& dataDir);

}  // namespace rl
