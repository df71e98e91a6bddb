#include "level/DataValidator.h"

#include "combat/WeaponTableLoader.h"
#include "level/GameTables.h"
#include "common/ArsenalTable.h"

namespace rl {

int validateDataDirectory(const std::filesystem::path& dir, std::ostream& out) {
  auto tables = loadGameTables(dir);
  std::vector<std::string> weaponFaults = weaponTableFaults(dir);
  for (auto& fault : arsenalTableFaults(dir)) weaponFaults.push_back(std::move(fault));
  if (!tables.ok() || !weaponFaults.empty()) {
    for (const auto& fault : tables.faults) out << fault << '\n';
    for (const auto& fault : weaponFaults) out << fault << '\n';
    if (tables.faults.empty() && weaponFaults.empty()) out << "data not loaded\n";
    return 1;
  }
  // Element 0 of the level list is not a campaign level.
  std::size_t levels = tables.value->levels.CombinedNewGamePlayLevels.size() - 1;
  out << "data OK: " << levels << " levels, " << tables.value->environments.Environments.size()
      << " environments\n";
  return 0;
}

}  // namespace rl
