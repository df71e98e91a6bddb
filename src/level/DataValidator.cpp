/*
 * Runs the loaders' fault checks over one data directory and reports everything they find in a
 * single pass. The game tables' faults are kept apart from the others so that a fault both report
 * is printed once. The return value serves as a process exit code.
 */
#include "level/DataValidator.h"

#include "ads/PromotionCatalog.h"
#include "combat/WeaponTableLoader.h"
#include "level/DifficultyTable.h"
#include "level/EnvironmentLooks.h"
#include "level/GameTables.h"
#include "common/ArsenalTable.h"
#include "common/StoreTable.h"
#include "common/LanguageFiles.h"

#include <algorithm>

namespace rl {

int validateDataDirectory(const std::filesystem::path& dir, std::ostream& out) {
  auto tables = loadGameTables(dir);
  std::vector<std::string> otherFaults = weaponTableFaults(dir);
  for (auto& fault : arsenalTableFaults(dir)) otherFaults.push_back(std::move(fault));
  for (auto& fault : storeTableFaults(dir)) otherFaults.push_back(std::move(fault));
  for (auto& fault : difficultyTableFaults(dir)) otherFaults.push_back(std::move(fault));
  for (auto& fault : languageFileFaults(dir)) otherFaults.push_back(std::move(fault));
  for (auto& fault : promotionAssetFaults(dir)) otherFaults.push_back(std::move(fault));
  // The looks, unless the environment file's own fault (missing, malformed) is said already.
  for (auto& fault : environmentLookFaults(dir))
    if (std::find(tables.faults.begin(), tables.faults.end(), fault) == tables.faults.end())
      otherFaults.push_back(std::move(fault));
  // Nothing is printed until every check has run, so one bad file doesn't hide the faults of the
  // rest.
  if (!tables.ok() || !otherFaults.empty()) {
    for (const auto& fault : tables.faults) out << fault << '\n';
    for (const auto& fault : otherFaults) out << fault << '\n';
    // Covers a load that failed without naming a fault, so a failure always prints something.
    if (tables.faults.empty() && otherFaults.empty()) out << "data not loaded\n";
    return 1;
  }
  // Element 0 of the level list is not a campaign level.
  std::size_t levels = tables.value->levels.CombinedNewGamePlayLevels.size() - 1;
  // A list of 31 records is reported as 30 levels.
  out << "data OK: " << levels << " levels, " << tables.value->environments.Environments.size()
      << " environments\n";
  return 0;
}

}  // namespace rl
