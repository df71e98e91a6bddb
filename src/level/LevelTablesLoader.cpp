/*
 * Turns levels.json into LevelTables and hands them out only when the whole file keeps its rules.
 * loadLevelTables parses the document, passes its four lists through the read helpers and then
 * compares the lists with each other. All helpers report through one TableReader that writes into
 * the result's fault list, so reading goes on after a bad entry and one load can report several
 * faults. The comparisons at the end run in stages, each only while the fault list is still empty,
 * because each relies on what the earlier ones have established.
 */
#include "level/LevelTablesLoader.h"

#include "common/TableReader.h"

#include <limits>
#include <string>

namespace rl {

namespace {

using Json = nlohmann::json;

// More soldiers or vehicles than any mission places, and far from the sums that would wrap.
constexpr int32_t kMaxCount = 1000;
// Weights of the module draw, and distances in metres.
constexpr float kMaxChance = 1e6f;
constexpr float kMaxDistance = 100000.0f;

// A count outside 0 to kMaxCount is reported and `out` keeps its old value: 0 and 1000 are stored,
// -3 and 1001 are not.
void readCount(TableReader& reader, const Json& obj, const char* key, const std::string& record,
               int32_t& out) {
  // Starting from the current value means that a read which leaves v untouched also leaves the
  // field at its default.
  int32_t v = out;
  reader.readInt(obj, key, record, v);
  if (v < 0) reader.fault(record, std::string(key) + " must not be negative (" + std::to_string(v) + ")");
  else if (v > kMaxCount)
    reader.fault(record, std::string(key) + " is " + std::to_string(v) + "; it must be at most " +
                             std::to_string(kMaxCount));
  else out = v;
}

// The minimum for NumOfPreSpawnEnemies is not checked here, because it depends on the module's
// chance, which only readLevel has at hand.
AssaultWaveInfo readAssault(TableReader& reader, const Json& j, const std::string& record) {
  AssaultWaveInfo info;
  if (!reader.expectObject(j, record)) return info;
  reader.allowOnly(j, record, {"NumOfEnemies", "NumOfPreSpawnEnemies"});
  readCount(reader, j, "NumOfEnemies", record, info.NumOfEnemies);
  readCount(reader, j, "NumOfPreSpawnEnemies", record, info.NumOfPreSpawnEnemies);
  return info;
}

// A new count needs its key in the allowed list as well as its own readCount call. Keys must match
// the data letter for letter: it is NumOfHelis, but NumOfPreSpawnHelies.
MachineGunWaveInfo readMachineGun(TableReader& reader, const Json& j, const std::string& record) {
  MachineGunWaveInfo info;
  if (!reader.expectObject(j, record)) return info;
  reader.allowOnly(j, record,
                   {"NumOfEnemies", "NumOfHumvees", "NumOfTanks", "NumOfHelis", "NumOfPreSpawnEnemies",
                    "NumOfPreSpawnHumvees", "NumOfPreSpawnHelies", "NumOfPreSpawnTanks"});
  readCount(reader, j, "NumOfEnemies", record, info.NumOfEnemies);
  readCount(reader, j, "NumOfHumvees", record, info.NumOfHumvees);
  readCount(reader, j, "NumOfTanks", record, info.NumOfTanks);
  readCount(reader, j, "NumOfHelis", record, info.NumOfHelis);
  readCount(reader, j, "NumOfPreSpawnEnemies", record, info.NumOfPreSpawnEnemies);
  readCount(reader, j, "NumOfPreSpawnHumvees", record, info.NumOfPreSpawnHumvees);
  readCount(reader, j, "NumOfPreSpawnHelies", record, info.NumOfPreSpawnHelies);
  readCount(reader, j, "NumOfPreSpawnTanks", record, info.NumOfPreSpawnTanks);
  return info;
}

// Reads one level record and returns a level even when parts of it are faulty, so the caller's
// list keeps one element per record. The rules that tie a module's chance to its soldiers come
// last, since they need both values read.
CombinedGamePlayLevels readLevel(TableReader& reader, const Json& j, const std::string& record) {
  CombinedGamePlayLevels level;
  if (!reader.expectObject(j, record)) return level;
  reader.allowOnly(j, record,
                   {"Name", "AssaultModuleChance", "SniperModuleChance", "MachineGunModuleChance",
                    "Assaulters", "Snipers", "MachineGunners"});
  reader.readString(j, "Name", record, level.Name);
  reader.readFloatIn(j, "AssaultModuleChance", record, level.AssaultModuleChance, 0, kMaxChance, true);
  reader.readFloatIn(j, "SniperModuleChance", record, level.SniperModuleChance, 0, kMaxChance, true);
  reader.readFloatIn(j, "MachineGunModuleChance", record, level.MachineGunModuleChance, 0, kMaxChance, true);
  // A record may leave out Assaulters or MachineGunners; the struct's defaults then stand, and the
  // minimum checks at the end of this function are applied to those defaults.
  if (auto it = j.find("Assaulters"); it != j.end())
    level.Assaulters = readAssault(reader, *it, recordField(record, "Assaulters"));
  if (auto it = j.find("MachineGunners"); it != j.end())
    level.MachineGunners = readMachineGun(reader, *it, recordField(record, "MachineGunners"));

  if (const Json* snipers = reader.array(j, "Snipers", record)) {
    for (std::size_t i = 0; i < snipers->size(); ++i) {
      std::string waveRecord = recordAt(record, "Snipers", i);
      const Json& w = (*snipers)[i];
      SniperWaveInfo wave;
      if (reader.expectObject(w, waveRecord)) {
        reader.allowOnly(w, waveRecord, {"Name", "NumOfEnemies"});
        reader.readString(w, "Name", waveRecord, wave.Name);
        // The lower limit is the smallest int32_t, so 0 or -4 passes this call and is refused by
        // the check below, which words the rule for waves.
        reader.readIntIn(w, "NumOfEnemies", waveRecord, wave.NumOfEnemies, std::numeric_limits<int32_t>::min(),
                         kMaxCount, true);
        // A wave always places its first soldier, so an empty wave would never be cleared.
        if (wave.NumOfEnemies < 1)
          reader.fault(waveRecord, "NumOfEnemies must be at least 1 (" + std::to_string(wave.NumOfEnemies) + ")");
      }
      // The wave is added even after a fault, so its place in the list stays the same as in the
      // file.
      level.Snipers.push_back(wave);
    }
    // The sniper count reads the first wave as soon as the record is chosen.
    if (snipers->empty()) reader.fault(record, "Snipers needs at least one wave");
  }
  // A module's first placement always draws one point, so a module that can be
  // played needs at least one soldier placed at its start.
  if (level.AssaultModuleChance > 0 && level.Assaulters.NumOfPreSpawnEnemies < 1)
    reader.fault(recordField(record, "Assaulters"),
                 "NumOfPreSpawnEnemies must be at least 1 when AssaultModuleChance is above 0");
  // Only soldiers count towards this rule: a level with two tanks but no soldier placed at its
  // start is refused as soon as its chance is above 0. With a chance of 0 the rule does not apply.
  if (level.MachineGunModuleChance > 0 && level.MachineGunners.NumOfPreSpawnEnemies < 1)
    reader.fault(recordField(record, "MachineGunners"),
                 "NumOfPreSpawnEnemies must be at least 1 when MachineGunModuleChance is above 0");
  return level;
}

// Serves both wave lists of a MyLevels entry; `key` picks the list and also names it in fault
// records. Unlike Snipers, an empty list is accepted, and so is a wave of 0 soldiers.
std::vector<Waves> readWaves(TableReader& reader, const Json& j, const char* key, const std::string& record) {
  std::vector<Waves> waves;
  const Json* list = reader.array(j, key, record);
  if (!list) return waves;
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string waveRecord = recordAt(record, key, i);
    const Json& w = (*list)[i];
    Waves wave;
    if (reader.expectObject(w, waveRecord)) {
      reader.allowOnly(w, waveRecord, {"NumOfEnemiesInWave", "NumOfSniperEnemies"});
      readCount(reader, w, "NumOfEnemiesInWave", waveRecord, wave.NumOfEnemiesInWave);
      readCount(reader, w, "NumOfSniperEnemies", waveRecord, wave.NumOfSniperEnemies);
    }
    waves.push_back(wave);
  }
  return waves;
}

// Reads a list of bare numbers, one per level. An entry that cannot be used is reported and stored
// as 0, so later entries keep their index; the fault keeps that 0 from reaching the game.
std::vector<float> readDistances(TableReader& reader, const Json& j, const char* key) {
  std::vector<float> values;
  const Json* list = reader.array(j, key, "");
  if (!list) return values;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& v = (*list)[i];
    std::string record = recordAt("", key, i);
    // The type test has to come before get<double>, which throws on a string, for example.
    if (!v.is_number()) {
      reader.fault(record, std::string("must be a number, not ") + v.type_name());
      values.push_back(0);
      continue;
    }
    const double raw = v.get<double>();
    // The limit is compared as a double before the cast, so a number like 1e300 never has to fit
    // into a float. Writing the test as a negation makes it refuse NaN as well.
    if (!(raw <= kMaxDistance)) {
      reader.fault(record, "distance is more than " + formatNumber(kMaxDistance) + " m");
      values.push_back(0);
      continue;
    }
    float d = static_cast<float>(raw);
    if (d < 0) reader.fault(record, "distance must not be negative");
    values.push_back(d);
  }
  return values;
}

// Element i of each list describes the same level, so lengths must agree: 12 combined records with
// 11 distances would leave level 11 without one.
void checkParallel(TableReader& reader, const char* key, std::size_t size, std::size_t levels) {
  if (size != levels)
    reader.fault(key, "has " + std::to_string(size) + " entries but CombinedNewGamePlayLevels has " +
                          std::to_string(levels) + " (the per-level lists must be parallel)");
}

}  // namespace

// Rules that concern one entry are checked while it is read; rules between lists wait until
// everything has been read.
LoadResult<LevelTables> loadLevelTables(const std::filesystem::path& file) {
  LoadResult<LevelTables> result;
  TableReader reader("levels.json", result.faults);
  auto json = reader.parse(file);
  if (!json || !reader.expectObject(*json, "")) return result;
  reader.allowOnly(*json, "",
                   {"CombinedNewGamePlayLevels", "MyLevels", "MinDistEnemiesFromPlayer", "MaxDistEnemiesFromPlayer"});

  LevelTables tables;
  if (const Json* levels = reader.array(*json, "CombinedNewGamePlayLevels", "")) {
    for (std::size_t i = 0; i < levels->size(); ++i)
      tables.CombinedNewGamePlayLevels.push_back(
          readLevel(reader, (*levels)[i], recordAt("", "CombinedNewGamePlayLevels", i)));
    // With exactly five records the replay of levels past the end can draw indices 0 to 3. The
    // message spells out the 5, so it has to change together with kMinLevelRecords.
    if (levels->size() < kMinLevelRecords)
      reader.fault("CombinedNewGamePlayLevels", "has " + std::to_string(levels->size()) +
                                                    " records; at least 5 are needed for the fallback draw");
  }
  if (const Json* classic = reader.array(*json, "MyLevels", "")) {
    for (std::size_t i = 0; i < classic->size(); ++i) {
      std::string record = recordAt("", "MyLevels", i);
      const Json& j = (*classic)[i];
      LEVELS level;
      if (reader.expectObject(j, record)) {
        reader.allowOnly(j, record, {"NumOfWaves", "MachinGunWaves"});
        level.NumOfWaves = readWaves(reader, j, "NumOfWaves", record);
        level.MachinGunWaves = readWaves(reader, j, "MachinGunWaves", record);
      }
      // An entry that is not an object still adds an empty LEVELS, because this list is indexed by
      // level number.
      tables.MyLevels.push_back(std::move(level));
    }
  }
  tables.MinDistEnemiesFromPlayer = readDistances(reader, *json, "MinDistEnemiesFromPlayer");
  tables.MaxDistEnemiesFromPlayer = readDistances(reader, *json, "MaxDistEnemiesFromPlayer");

  // Lengths are compared only after a clean read; a list that failed to load would come out short
  // and draw a second, misleading fault.
  if (result.faults.empty()) {
    std::size_t n = tables.CombinedNewGamePlayLevels.size();
    checkParallel(reader, "MyLevels", tables.MyLevels.size(), n);
    checkParallel(reader, "MinDistEnemiesFromPlayer", tables.MinDistEnemiesFromPlayer.size(), n);
    checkParallel(reader, "MaxDistEnemiesFromPlayer", tables.MaxDistEnemiesFromPlayer.size(), n);
  }
  // This stage needs the lengths to be equal, since the loop runs over the minimum list and uses
  // the same index in the maximum list.
  if (result.faults.empty()) {
    for (std::size_t i = 0; i < tables.MinDistEnemiesFromPlayer.size(); ++i) {
      float lo = tables.MinDistEnemiesFromPlayer[i], hi = tables.MaxDistEnemiesFromPlayer[i];
      // A minimum of 30 with a maximum of 20 is refused, 20 with 20 passes, and 30 with 0 passes
      // because 0 means no upper bound.
      if (hi != 0 && lo > hi)
        reader.fault(recordAt("", "MinDistEnemiesFromPlayer", i),
                     "minimum distance " + formatNumber(lo) + " is above the maximum " + formatNumber(hi) +
                         " (min must not exceed max unless max is 0)");
    }
  }
  // The value stays unset if even one fault was found, so half-checked tables never leave this
  // function.
  if (result.faults.empty()) result.value = std::move(tables);
  return result;
}

}  // namespace rl
