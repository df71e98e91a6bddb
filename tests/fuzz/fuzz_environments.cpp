// environments.json over the shipped map, then the checks against the shipped levels.
#include "FuzzInput.h"
#include "level/EnvironmentTablesLoader.h"
#include "level/LevelTablesLoader.h"
#include "level/MissionTerrain.h"
#include "level/TableCrossChecks.h"

// Loads the input as environments, and only if that succeeds checks them against the levels.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rl;
  fuzz::quietLog();
  // Static, so the shipped files are read once per process; the map must load, as its value is
  // used unchecked.
  static const MissionTerrain terrain(*loadMissionMap(fuzz::dataDir() / "mission_map.json").value);
  static const auto levels = loadLevelTables(fuzz::dataDir() / "levels.json").value;
  auto envs = loadEnvironmentTables(fuzz::writeInput(data, size, "environments.json"), terrain);
  if (envs.ok() && levels) checkTablesTogether(*levels, *envs.value);
  return 0;
}
