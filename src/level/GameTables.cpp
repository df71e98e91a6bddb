/*
 * Loads the mission map, the level tables and the environment tables, then checks the last two
 * against each other, gathering the faults of all steps in one list and giving a value only when
 * that list is empty.
 */
#include "level/GameTables.h"

#include "level/EnvironmentTablesLoader.h"
#include "level/LevelTablesLoader.h"
#include "level/TableCrossChecks.h"

namespace rl {

LoadResult<GameTables> loadGameTables(const std::filesystem::path& dataDir) {
  LoadResult<GameTables> result;
  auto take = [&](std::vector<std::string>& faults) {
    result.faults.insert(result.faults.end(), faults.begin(), faults.end());
  };
  auto map = loadMissionMap(dataDir / "mission_map.json");
  take(map.faults);
  auto levels = loadLevelTables(dataDir / "levels.json");
  take(levels.faults);
  // The point checks need the terrain, so they stop here; the levels were loaded first so their
  // faults are reported anyway.
  if (!map.ok()) {
    result.faults.push_back("environments.json: not checked, the mission map did not load");
    return result;
  }
  MissionTerrain terrain(std::move(*map.value));
  auto environments = loadEnvironmentTables(dataDir / "environments.json", terrain);
  take(environments.faults);
  if (!levels.ok() || !environments.ok()) return result;

  auto cross = checkTablesTogether(*levels.value, *environments.value);
  take(cross);
  if (result.faults.empty())
    result.value = GameTables{std::move(terrain), std::move(*levels.value), std::move(*environments.value)};
  return result;
}

}  // namespace rl
