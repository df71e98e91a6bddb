/*
 * Checks the rules that tie the level tables to the environment tables, which neither table can
 * show alone. `checkTablesTogether` runs each check over both tables and gathers the messages in
 * one list, through one reader per file so that a fault names the file it is reported against.
 * Counts are compared with every spawn set or station they could meet, because the set is drawn
 * per mission and a level has to work with whichever comes up. Nothing is changed or repaired, and
 * an empty list means that no check found a fault.
 */
#include "level/TableCrossChecks.h"

#include "common/TableReader.h"
#include "level/LevelChoice.h"
#include "level/PointShellIndex.h"

#include <algorithm>
#include <map>

namespace rl {

namespace {

std::string levelRecord(std::size_t i) { return recordAt("", "CombinedNewGamePlayLevels", i); }

// The index alone identifies the set; its name is added in quotes only when it has one, so an
// unnamed set doesn't show empty quotes.
std::string setName(const char* list, std::size_t i, const std::string& name) {
  std::string s = recordAt("", list, i);
  return name.empty() ? s : s + " \"" + name + "\"";
}

void checkSniperWaves(TableReader& levels, const LevelTables& lt, const EnvironmentTables& et) {
  for (std::size_t i = 0; i < lt.CombinedNewGamePlayLevels.size(); ++i) {
    const auto& snipers = lt.CombinedNewGamePlayLevels[i].Snipers;
    for (std::size_t w = 0; w < snipers.size(); ++w) {
      for (std::size_t s = 0; s < et.SpawningInfoSniper.size(); ++s) {
        const auto& set = et.SpawningInfoSniper[s];
        // A wave equal to the set's size passes: 6 enemies fit a set of 6 points, while a set of 4
        // is a fault.
        if (static_cast<std::size_t>(snipers[w].NumOfEnemies) <= set.EnemiesSpawningPoints.size()) continue;
        levels.fault(recordAt(levelRecord(i), "Snipers", w),
                     std::to_string(snipers[w].NumOfEnemies) + " enemies but sniper set " +
                         setName("SpawningInfoSniper", s, set.Name) + " has only " +
                         std::to_string(set.EnemiesSpawningPoints.size()) +
                         " enemy points (a sniper wave may not be larger than any sniper set)");
        // One fault per wave is enough, so the remaining sets are skipped; the next wave is still
        // checked.
        break;
      }
    }
  }
}

// Checks one kind of vehicle against one gunner set. `total` must already include `preSpawn`,
// since the second test relies on it to catch a single pre-spawned vehicle with no point to stand
// on.
void checkGunnerKind(TableReader& levels, const std::string& record, const char* countName, int32_t preSpawn,
                     int32_t total, const std::string& set, const char* pointsName, std::size_t points) {
  // A pre-spawn of 3 passes with 2 points, and a pre-spawn of 1 passes with 1. The `else` keeps it
  // to one fault per kind: 2 pre-spawned with 0 points reports only the first.
  if (preSpawn >= 2 && points < 2)
    levels.fault(record, std::string(countName) + " is " + std::to_string(preSpawn) + " but gunner set " + set +
                             " has " + std::to_string(points) + " " + pointsName +
                             " (a pre-spawn of 2 or more needs at least two points)");
  else if (total > 0 && points == 0)
    levels.fault(record, std::string("the gunner module places vehicles but gunner set ") + set + " has no " +
                             pointsName);
}

// Tests every level against every gunner set and, unlike the sniper check, doesn't stop at the
// first misfit, so each set that falls short gets its own fault. The module's chance isn't
// consulted: the counts must fit even in a level that gives the gunner module no weight.
void checkGunners(TableReader& levels, const LevelTables& lt, const EnvironmentTables& et) {
  for (std::size_t i = 0; i < lt.CombinedNewGamePlayLevels.size(); ++i) {
    const auto& g = lt.CombinedNewGamePlayLevels[i].MachineGunners;
    std::string record = recordField(levelRecord(i), "MachineGunners");
    for (std::size_t s = 0; s < et.SpawningInfoGunner.size(); ++s) {
      const auto& set = et.SpawningInfoGunner[s];
      std::string name = setName("SpawningInfoGunner", s, set.Name);
      std::size_t soldiers = set.EnemiesSpawningPoints.size();
      // Soldiers are held to a stricter rule than vehicles: 3 pre-spawned soldiers need 3 points,
      // not just 2. Later soldiers only need the list not to be empty.
      if (static_cast<std::size_t>(g.NumOfPreSpawnEnemies) > soldiers)
        levels.fault(record, "NumOfPreSpawnEnemies is " + std::to_string(g.NumOfPreSpawnEnemies) + " but gunner set " +
                                 name + " has only " + std::to_string(soldiers) +
                                 " EnemiesSpawningPoints (pre-spawned soldiers need distinct points)");
      else if (g.NumOfEnemies + g.NumOfPreSpawnEnemies > 0 && soldiers == 0)
        levels.fault(record, "the gunner module places soldiers but gunner set " + name +
                                 " has no EnemiesSpawningPoints");
      checkGunnerKind(levels, record, "NumOfPreSpawnHumvees", g.NumOfPreSpawnHumvees,
                      g.NumOfHumvees + g.NumOfPreSpawnHumvees, name, "HumveeSpawningPoints",
                      set.HumveeSpawningPoints.size());
      checkGunnerKind(levels, record, "NumOfPreSpawnHelies", g.NumOfPreSpawnHelies, g.NumOfHelis + g.NumOfPreSpawnHelies,
                      name, "HeliSpawningPoints", set.HeliSpawningPoints.size());
      checkGunnerKind(levels, record, "NumOfPreSpawnTanks", g.NumOfPreSpawnTanks, g.NumOfTanks + g.NumOfPreSpawnTanks,
                      name, "TankSpawningPoints", set.TankSpawningPoints.size());
    }
  }
}

// A module that a level can play needs a spawn set to play it from.
void checkModuleSets(TableReader& envs, const LevelTables& lt, const EnvironmentTables& et) {
  // The fault lies with the empty list rather than the level, so only the first level that needs
  // it is named.
  for (std::size_t i = 0; i < lt.CombinedNewGamePlayLevels.size(); ++i) {
    if (lt.CombinedNewGamePlayLevels[i].AssaultModuleChance > 0 && et.SpawningInfoAssault.empty()) {
      envs.fault("SpawningInfoAssault", "is empty but " + levelRecord(i) + " can play the assault module");
      break;
    }
  }
  for (std::size_t i = 0; i < lt.CombinedNewGamePlayLevels.size(); ++i) {
    if (lt.CombinedNewGamePlayLevels[i].MachineGunModuleChance > 0 && et.SpawningInfoGunner.empty()) {
      envs.fault("SpawningInfoGunner", "is empty but " + levelRecord(i) + " can play the gunner module");
      break;
    }
  }
}

// Seen from any point the player may stand at, some point of the list must pass the
// band of every level: an empty band makes the placement draw from nothing. Levels share
// a few bands, so each band is checked once; a k-d tree over the list answers each point's
// question without measuring every pair.
void checkBand(TableReader& envs, const LevelTables& lt, const std::string& record, const char* pointsName,
               const std::vector<PointData>& points) {
  // `emplace` leaves an existing key alone, so a shared band keeps its lowest level index. The
  // maximum list is read by the minimum list's index and must be at least as long.
  std::map<std::pair<float, float>, std::size_t> bands;  // band → the first level with it
  for (std::size_t level = 0; level < lt.MinDistEnemiesFromPlayer.size(); ++level)
    bands.emplace(std::pair{lt.MinDistEnemiesFromPlayer[level], lt.MaxDistEnemiesFromPlayer[level]}, level);
  // The map is ordered by distance; sorting by level again makes the faults come out in level
  // order.
  std::vector<std::pair<std::size_t, std::pair<float, float>>> byLevel;
  for (const auto& [band, level] : bands) byLevel.push_back({level, band});
  std::sort(byLevel.begin(), byLevel.end());
  const PointShellIndex index(points);
  for (const auto& [level, band] : byLevel) {
    const auto [lo, hi] = band;
    // The viewpoint is itself in the index at distance 0, so with a positive minimum another point
    // has to answer. With a band of 10–40 and points at 0, 5 and 30 along a line, each one sees
    // another in range; without the 30, the first point fails at a distance of 5. An empty list
    // has no viewpoints and gives no fault here.
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (index.anyInBand(points[k].position, lo, hi)) continue;
      envs.fault(record, "seen from " + recordAt("", pointsName, k) + ", no point lies inside the distance band of " +
                             levelRecord(level) + " (" + formatNumber(lo) + "–" +
                             (hi == 0 ? std::string("any") : formatNumber(hi)) + " m)");
      // One viewpoint is reported per band; the other bands are still tried.
      break;
    }
  }
}

// Works in two passes: wave sizes against the gun stations that exist, reported against the
// levels, then environments with no station at all, reported against the environments. The first
// pass can't notice the latter, as it has nothing there to compare.
void checkClassicGunners(TableReader& levels, TableReader& envs, const LevelTables& lt, const EnvironmentTables& et) {
  bool anyWaves = false;
  for (std::size_t i = 0; i < lt.MyLevels.size(); ++i) {
    const auto& waves = lt.MyLevels[i].MachinGunWaves;
    anyWaves = anyWaves || !waves.empty();
    for (std::size_t w = 0; w < waves.size(); ++w) {
      bool reported = false;
      // `reported` is in both loop conditions, so the first station that is too small ends the
      // search through all environments for this wave.
      for (std::size_t e = 0; e < et.EnvironmentsSPawningpoints.size() && !reported; ++e) {
        const auto& stations = et.EnvironmentsSPawningpoints[e].Gunners;
        for (std::size_t g = 0; g < stations.size() && !reported; ++g) {
          std::size_t points = stations[g].MyEnemiesSpawningPoints.size();
          if (static_cast<std::size_t>(waves[w].NumOfEnemiesInWave) <= points) continue;
          levels.fault(recordAt(recordAt("", "MyLevels", i), "MachinGunWaves", w),
                       std::to_string(waves[w].NumOfEnemiesInWave) + " enemies but gun station " +
                           recordAt(recordAt("", "EnvironmentsSPawningpoints", e), "Gunners", g) + " has only " +
                           std::to_string(points) + " points (a wave may not be larger than a station's points)");
          reported = true;
        }
      }
    }
  }
  // Without any machine-gun wave in the classic levels, an environment may leave its stations out.
  if (!anyWaves) return;
  for (std::size_t e = 0; e < et.EnvironmentsSPawningpoints.size(); ++e)
    if (et.EnvironmentsSPawningpoints[e].Gunners.empty())
      envs.fault(recordAt("", "EnvironmentsSPawningpoints", e),
                 "Gunners is empty but classic levels have machine-gun waves");
}

}  // namespace

// Both readers write into the same list, so the order of the calls below is the order of the
// messages.
std::vector<std::string> checkTablesTogether(const LevelTables& lt, const EnvironmentTables& et) {
  std::vector<std::string> faults;
  TableReader levels("levels.json", faults);
  TableReader envs("environments.json", faults);
  checkSniperWaves(levels, lt, et);
  checkGunners(levels, lt, et);
  checkModuleSets(envs, lt, et);
  checkClassicGunners(levels, envs, lt, et);
  // The band rule covers the lists a player may be placed on: in an assault set the player's start
  // is itself one of the enemy points, which is why each point serves as a viewpoint.
  for (std::size_t a = 0; a < et.SpawningInfoAssault.size(); ++a)
    checkBand(envs, lt, setName("SpawningInfoAssault", a, et.SpawningInfoAssault[a].Name), "EnemiesSpawningPoints",
              et.SpawningInfoAssault[a].EnemiesSpawningPoints);
  for (std::size_t e = 0; e < et.EnvironmentsSPawningpoints.size(); ++e)
    checkBand(envs, lt, recordAt("", "EnvironmentsSPawningpoints", e), "SpawiningPoints",
              et.EnvironmentsSPawningpoints[e].SpawiningPoints);
  return faults;
}

}  // namespace rl
