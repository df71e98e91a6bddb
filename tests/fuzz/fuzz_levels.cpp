// levels.json: the loader, then the checks against the shipped environments.
#include "FuzzInput.h"
#include "level/EnvironmentTablesLoader.h"
#include "level/LevelTablesLoader.h"
#include "level/MissionTerrain.h"
#include "level/TableCrossChecks.h"

#include <optional>

// Loads the input as level tables and cross-checks them only when both sides loaded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rl;
  fuzz::quietLog();
  // Built once per process, since the shipped tables don't change between inputs; only the tables
  // outlive the lambda.
  static const std::optional<EnvironmentTables> shipped = [] {
    auto map = loadMissionMap(fuzz::dataDir() / "mission_map.json");
    MissionTerrain terrain(*map.value);
    return loadEnvironmentTables(fuzz::dataDir() / "environments.json", terrain).value;
  }();
  auto levels = loadLevelTables(fuzz::writeInput(data, size, "levels.json"));
  if (levels.ok() && shipped) checkTablesTogether(*levels.value, *shipped);
  return 0;
}
