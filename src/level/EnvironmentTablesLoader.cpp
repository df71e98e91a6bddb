/*
 * Reads environments.json into the environment variants and the assault, sniper and gunner spawn
 * sets, checking the points against the terrain on the way. The top function walks the lists in
 * turn, and the helpers above it read one variant, one point or one sniper set's sight lines.
 * Faults don't stop the walk: each is written with the path of its record, and reading goes on so
 * that one run reports as much as it can. Bad records still take their place in the lists, which
 * keeps positions and counts true for later checks. Only a run without faults gives the caller any
 * tables.
 */
#include "level/EnvironmentTablesLoader.h"

#include "common/TableReader.h"
#include "level/MapPointReader.h"
#include "level/MissionTerrain.h"

#include <set>

namespace rl {

namespace {

using Json = nlohmann::json;

// Sniper targets must sit where a scope reaches them and a bare eye does not.
constexpr float kMinSniperRange = 40.0f;
constexpr float kMaxSniperRange = 400.0f;
// Eye of the player at the post and chest of a soldier, above their ground points.
constexpr float kPostEyeHeight = 1.6f;
constexpr float kTargetChestHeight = 1.2f;

// The reason in why goes into the message, as in "SpawiningPoints must not be empty (the player
// respawns at one of them)". Callers test contains first, so this fault is kept for lists the file
// really has.
void requireNotEmpty(TableReader& reader, const std::vector<PointData>& points, const std::string& record,
                     const char* key, const char* why) {
  if (points.empty()) reader.fault(record, std::string(key) + " must not be empty (" + why + ")");
}

// A missing key gives a fault and a default point. That point never reaches the game, since a
// single fault makes loadEnvironmentTables withhold the tables.
PointData readSinglePoint(TableReader& reader, const Json& obj, const char* key, const std::string& record,
                          const MissionTerrain& terrain) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    reader.fault(record, std::string("missing ") + key);
    return {};
  }
  return readPoint(reader, *it, recordField(record, key), terrain);
}

// Reads one environment variant. A record that is not an object gives an empty Env, which the
// caller still appends so that the list keeps its length.
Env readEnv(TableReader& reader, const Json& j, const std::string& record, const MissionTerrain& terrain) {
  Env env;
  if (!reader.expectObject(j, record)) return env;
  reader.allowOnly(j, record,
                   {"Gunners", "SpawiningPoints", "SniperSpawningPoints", "SpawiningPointsPlayerTdm",
                    "SpawningPointsEnemyTdm", "SpawningPointsSniperEnemyTdm", "ifScniperAllowed"});
  // Read before the lists because the sniper check further down depends on it; the flag stays
  // false if nothing valid is read.
  reader.readBool(j, "ifScniperAllowed", record, env.ifScniperAllowed, true);
  env.SpawiningPoints = readPoints(reader, j, "SpawiningPoints", record, terrain);
  env.SniperSpawningPoints = readPoints(reader, j, "SniperSpawningPoints", record, terrain);
  env.SpawiningPointsPlayerTdm = readPoints(reader, j, "SpawiningPointsPlayerTdm", record, terrain);
  env.SpawningPointsEnemyTdm = readPoints(reader, j, "SpawningPointsEnemyTdm", record, terrain);
  env.SpawningPointsSniperEnemyTdm = readPoints(reader, j, "SpawningPointsSniperEnemyTdm", record, terrain);
  if (j.contains("SpawiningPoints"))
    requireNotEmpty(reader, env.SpawiningPoints, record, "SpawiningPoints", "the player respawns at one of them");
  if (j.contains("SpawiningPointsPlayerTdm"))
    requireNotEmpty(reader, env.SpawiningPointsPlayerTdm, record, "SpawiningPointsPlayerTdm",
                    "team deathmatch places the player and companions there");
  if (j.contains("SpawningPointsEnemyTdm"))
    requireNotEmpty(reader, env.SpawningPointsEnemyTdm, record, "SpawningPointsEnemyTdm",
                    "team deathmatch replaces fallen soldiers there");
  if (j.contains("SpawningPointsSniperEnemyTdm"))
    requireNotEmpty(reader, env.SpawningPointsSniperEnemyTdm, record, "SpawningPointsSniperEnemyTdm",
                    "team deathmatch replaces fallen snipers there");
  // An empty sniper list is fine while snipers are not allowed, so the flag decides whether this
  // rule applies.
  if (env.ifScniperAllowed && j.contains("SniperSpawningPoints"))
    requireNotEmpty(reader, env.SniperSpawningPoints, record, "SniperSpawningPoints",
                    "ifScniperAllowed is set, so classic waves place snipers there");

  if (const Json* gunners = reader.array(j, "Gunners", record)) {
    for (std::size_t i = 0; i < gunners->size(); ++i) {
      std::string stationRecord = recordAt(record, "Gunners", i);
      const Json& g = (*gunners)[i];
      GunnerStationData station;
      if (reader.expectObject(g, stationRecord)) {
        reader.allowOnly(g, stationRecord, {"Name", "Point", "MyEnemiesSpawningPoints"});
        reader.readString(g, "Name", stationRecord, station.Name);
        station.Point = readSinglePoint(reader, g, "Point", stationRecord, terrain);
        station.MyEnemiesSpawningPoints = readPoints(reader, g, "MyEnemiesSpawningPoints", stationRecord, terrain);
        if (g.contains("MyEnemiesSpawningPoints"))
          requireNotEmpty(reader, station.MyEnemiesSpawningPoints, stationRecord, "MyEnemiesSpawningPoints",
                          "the station's machine-gun waves are placed there");
      }
      // Appended even when the record was faulty, so station i in the list is always entry i of
      // the file.
      env.Gunners.push_back(std::move(station));
    }
  }
  return env;
}

// Checks that each soldier of a sniper set can be seen from its post at a fitting distance. It
// trusts the positions it is given, so the caller runs it only when the set's points were read
// without a fault.
void checkSniperSight(TableReader& reader, const SniperSpawningInfo& set, const std::string& record,
                      const MissionTerrain& terrain) {
  Vec3 eye = set.PlayerSpawningPoint.position + Vec3(0, kPostEyeHeight, 0);
  for (std::size_t i = 0; i < set.EnemiesSpawningPoints.size(); ++i) {
    Vec3 target = set.EnemiesSpawningPoints[i].position + Vec3(0, kTargetChestHeight, 0);
    // The distance runs from eye to chest in three dimensions, so height counts. A soldier 30 m
    // away and 30 m higher is 29.6 m above the eye, which gives about 42.1 m and passes the 40 m
    // limit, though the ground distance alone would not.
    float d = glm::length(target - eye);
    std::string pointRecord = recordAt(record, "EnemiesSpawningPoints", i);
    // Both limits themselves are allowed. A point out of range gets this fault alone; the line of
    // sight is tested only for points within range.
    if (d < kMinSniperRange || d > kMaxSniperRange)
      reader.fault(pointRecord, "sniper target is " + formatNumber(d) + " m from the post; it must be " +
                                    formatNumber(kMinSniperRange) + "–" + formatNumber(kMaxSniperRange) + " m");
    else if (!terrain.lineOfSight(eye, target))
      reader.fault(pointRecord, "the sniper post has no line of sight to this point");
  }
}

}  // namespace

LoadResult<EnvironmentTables> loadEnvironmentTables(const std::filesystem::path& file,
                                                    const MissionTerrain& terrain) {
  LoadResult<EnvironmentTables> result;
  TableReader reader("environments.json", result.faults);
  auto json = reader.parse(file);
  // With no readable object there is nothing to walk, so the result goes back with its faults and
  // no value.
  if (!json || !reader.expectObject(*json, "")) return result;
  reader.allowOnly(*json, "",
                   {"Environments", "EnvironmentsSPawningpoints", "SpawningInfoAssault", "SpawningInfoSniper",
                    "SpawningInfoGunner", "Looks"});  // the looks are read by loadEnvironmentLooks
  EnvironmentTables tables;

  if (const Json* roots = reader.array(*json, "Environments", "")) {
    // Remembers the labels met so far; insert reports false in its second part when a label is
    // already there.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < roots->size(); ++i) {
      const Json& r = (*roots)[i];
      std::string record = recordAt("", "Environments", i);
      if (!r.is_string() || r.get<std::string>().empty()) {
        reader.fault(record, "must be the non-empty label of an environment root");
        // An empty label holds the place of the bad entry. With three entries and the second one a
        // number, the list still has three elements, so the comparison with the point lists below
        // does not add a false mismatch.
        tables.Environments.emplace_back();
        continue;
      }
      if (!seen.insert(r.get<std::string>()).second)
        reader.fault(record, "environment root \"" + r.get<std::string>() + "\" is listed twice");
      // A repeated label is appended too, for the same reason: the duplicate is one fault and must
      // not also shift the count.
      tables.Environments.push_back(r.get<std::string>());
    }
    if (roots->empty()) reader.fault("Environments", "needs at least one environment");
  }
  if (const Json* envs = reader.array(*json, "EnvironmentsSPawningpoints", "")) {
    for (std::size_t i = 0; i < envs->size(); ++i)
      tables.EnvironmentsSPawningpoints.push_back(
          readEnv(reader, (*envs)[i], recordAt("", "EnvironmentsSPawningpoints", i), terrain));
  }
  // The lists are matched by index, so their lengths must agree. They are compared only when the
  // file has both keys; otherwise a missing list would also be reported as one of the wrong
  // length.
  if (json->contains("Environments") && json->contains("EnvironmentsSPawningpoints") &&
      tables.Environments.size() != tables.EnvironmentsSPawningpoints.size())
    reader.fault("EnvironmentsSPawningpoints",
                 "has " + std::to_string(tables.EnvironmentsSPawningpoints.size()) + " records but Environments has " +
                     std::to_string(tables.Environments.size()) + " roots (the two lists must be parallel)");

  if (const Json* sets = reader.array(*json, "SpawningInfoAssault", "")) {
    for (std::size_t i = 0; i < sets->size(); ++i) {
      std::string record = recordAt("", "SpawningInfoAssault", i);
      const Json& j = (*sets)[i];
      AssaultSpawningInfo set;
      if (reader.expectObject(j, record)) {
        reader.allowOnly(j, record, {"Name", "EnemiesSpawningPoints"});
        reader.readString(j, "Name", record, set.Name);
        set.EnemiesSpawningPoints = readPoints(reader, j, "EnemiesSpawningPoints", record, terrain);
        if (j.contains("EnemiesSpawningPoints"))
          requireNotEmpty(reader, set.EnemiesSpawningPoints, record, "EnemiesSpawningPoints",
                          "the player's assault start is drawn from them");
      }
      // Pushed whether or not the record was an object, so set i stays entry i of the file. An
      // empty assault list raises no fault here, unlike an empty sniper list.
      tables.SpawningInfoAssault.push_back(std::move(set));
    }
  }
  if (const Json* sets = reader.array(*json, "SpawningInfoSniper", "")) {
    for (std::size_t i = 0; i < sets->size(); ++i) {
      std::string record = recordAt("", "SpawningInfoSniper", i);
      const Json& j = (*sets)[i];
      SniperSpawningInfo set;
      if (reader.expectObject(j, record)) {
        reader.allowOnly(j, record, {"Name", "PlayerSpawningPoint", "EnemiesSpawningPoints"});
        reader.readString(j, "Name", record, set.Name);
        // Counted after the name is read, so only faults in the points hold back the sight check.
        // A bad name still lets it run, while a missing post would leave a default position and
        // make every distance measured from it meaningless.
        std::size_t before = reader.faultCount();
        set.PlayerSpawningPoint = readSinglePoint(reader, j, "PlayerSpawningPoint", record, terrain);
        set.EnemiesSpawningPoints = readPoints(reader, j, "EnemiesSpawningPoints", record, terrain);
        if (j.contains("EnemiesSpawningPoints"))
          requireNotEmpty(reader, set.EnemiesSpawningPoints, record, "EnemiesSpawningPoints",
                          "sniper waves are placed there");
        if (reader.faultCount() == before) checkSniperSight(reader, set, record, terrain);
      }
      tables.SpawningInfoSniper.push_back(std::move(set));
    }
    // Every campaign mission is played from a sniper post.
    if (sets->empty()) reader.fault("SpawningInfoSniper", "needs at least one sniper set");
  }
  if (const Json* sets = reader.array(*json, "SpawningInfoGunner", "")) {
    for (std::size_t i = 0; i < sets->size(); ++i) {
      std::string record = recordAt("", "SpawningInfoGunner", i);
      const Json& j = (*sets)[i];
      // Gunner sets get no emptiness check in this function, neither for soldiers nor for
      // vehicles, so code that draws from these lists must be ready for an empty one.
      GunnerSpawningInfo set;
      if (reader.expectObject(j, record)) {
        reader.allowOnly(j, record,
                         {"Name", "PlayerSpawningPoint", "EnemiesSpawningPoints", "HumveeSpawningPoints",
                          "HeliSpawningPoints", "TankSpawningPoints"});
        reader.readString(j, "Name", record, set.Name);
        set.PlayerSpawningPoint = readSinglePoint(reader, j, "PlayerSpawningPoint", record, terrain);
        set.EnemiesSpawningPoints = readPoints(reader, j, "EnemiesSpawningPoints", record, terrain);
        set.HumveeSpawningPoints = readPoints(reader, j, "HumveeSpawningPoints", record, terrain);
        set.HeliSpawningPoints = readPoints(reader, j, "HeliSpawningPoints", record, terrain, true);
        set.TankSpawningPoints = readPoints(reader, j, "TankSpawningPoints", record, terrain);
      }
      tables.SpawningInfoGunner.push_back(std::move(set));
    }
  }
  // All or nothing: one fault anywhere leaves the value unset, so callers must test the result
  // before using it.
  if (result.faults.empty()) result.value = std::move(tables);
  return result;
}

}  // namespace rl
