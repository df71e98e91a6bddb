/*
 * Reads the difficulty markers from JSON, checks them, and works out a soldier's fire for a given
 * level. The kFields table drives both the reading and the blending, so a value's key, member and
 * range are stated in one place. Loading collects every fault and yields a table only when there
 * is none; otherwise the game takes the fallback, while the validator asks for the faults alone.
 */
#include "level/DifficultyTable.h"

#include "common/TableReader.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {

using Json = nlohmann::json;

constexpr const char* kFile = "difficulty.json";
constexpr int kMaxLevel = 100000;
constexpr std::size_t kMaxMarkers = 200;

// Ties a JSON key to the SoldierFire member it fills and to the lowest and highest value accepted.
struct Field {
  const char* key;
  float SoldierFire::*member;
  float lo, hi;
};

// A new SoldierFire value needs a row here, or forLevel leaves it at its default between markers;
// its key must also be added to the allowed list in readMarker.
constexpr Field kFields[] = {
    {"reactionTime", &SoldierFire::reactionTime, 0.0f, 10.0f},
    {"baseSpread", &SoldierFire::baseSpread, 0.0f, 45.0f},
    {"spreadPerMetre", &SoldierFire::spreadPerMetre, 0.0f, 1.0f},
    {"settledSpread", &SoldierFire::settledSpread, 0.0f, 1.0f},
    {"settleTime", &SoldierFire::settleTime, 0.0f, 120.0f},
    {"damage", &SoldierFire::damage, 0.0f, 100.0f},
    {"burstMin", &SoldierFire::burstMin, 1.0f, 30.0f},
    {"burstMax", &SoldierFire::burstMax, 1.0f, 30.0f},
    {"burstPauseMin", &SoldierFire::burstPauseMin, 0.05f, 30.0f},
    {"burstPauseMax", &SoldierFire::burstPauseMax, 0.05f, 30.0f},
    {"maxFiring", &SoldierFire::maxFiring, 1.0f, 100.0f},
};

DifficultyMarker readMarker(TableReader& reader, const Json& j, const std::string& record) {
  DifficultyMarker m;
  if (!reader.expectObject(j, record)) return m;
  reader.allowOnly(j, record, {"level", "reactionTime", "baseSpread", "spreadPerMetre", "settledSpread",
                               "settleTime", "damage", "burstMin", "burstMax", "burstPauseMin", "burstPauseMax",
                               "maxFiring"});
  reader.readIntIn(j, "level", record, m.level, 1, kMaxLevel, true);
  // Every value is given at every marker: a value left out would silently slope towards
  // the default between two markers.
  for (const Field& f : kFields) reader.readFloatIn(j, f.key, record, m.fire.*f.member, f.lo, f.hi, true);
  // Equal ends pass: a burst of 3 to 3 is a fixed length.
  if (m.fire.burstMax < m.fire.burstMin) reader.fault(record, "burstMax is below burstMin");
  if (m.fire.burstPauseMax < m.fire.burstPauseMin) reader.fault(record, "burstPauseMax is below burstPauseMin");
  return m;
}

}  // namespace

// An empty table gives the built-in defaults, and a level at or below the first marker takes that
// marker's fire unblended.
SoldierFire DifficultyTable::forLevel(int level) const {
  if (markers.empty()) return {};
  level = std::max(level, 1);
  if (level <= markers.front().level) return markers.front().fire;
  for (std::size_t i = 1; i < markers.size(); ++i) {
    const DifficultyMarker& a = markers[i - 1];
    const DifficultyMarker& b = markers[i];
    if (level > b.level) continue;
    // The level is above a's and not above b's here, so the divisor is at least 1. Level 6 between
    // markers 1 and 11 gives t = 0.5, so damage 2 and 4 blend to 3.
    float t = static_cast<float>(level - a.level) / static_cast<float>(b.level - a.level);
    SoldierFire out;
    for (const Field& f : kFields) out.*f.member = lerp(a.fire.*f.member, b.fire.*f.member, t);
    return out;
  }
  return markers.back().fire;
}

LoadResult<DifficultyTable> loadDifficultyTable(const std::filesystem::path& file) {
  LoadResult<DifficultyTable> result;
  TableReader reader(kFile, result.faults);
  auto json = reader.parse(file);
  if (!json || !reader.expectObject(*json, "")) return result;
  reader.allowOnly(*json, "", {"Levels"});
  DifficultyTable table;
  if (const Json* list = reader.array(*json, "Levels", "")) {
    if (list->empty() || list->size() > kMaxMarkers)
      reader.fault("Levels", "needs 1 to " + std::to_string(kMaxMarkers) + " markers, not " +
                                 std::to_string(list->size()));
    // A list that is too long is already a fault; the cap only limits how many records are read
    // for further faults.
    for (std::size_t i = 0; i < list->size() && i < kMaxMarkers; ++i) {
      std::string record = recordAt("", "Levels", i);
      DifficultyMarker m = readMarker(reader, (*list)[i], record);
      if (i == 0 && m.level != 1) reader.fault(record, "the first marker must be level 1, not " + std::to_string(m.level));
      if (i > 0 && !table.markers.empty() && m.level <= table.markers.back().level)
        reader.fault(record, "level " + std::to_string(m.level) + " does not come after level " +
                                 std::to_string(table.markers.back().level));
      table.markers.push_back(m);
    }
  }
  // A table is taken whole or not at all; one fault is enough to withhold the value.
  if (result.faults.empty()) result.value = std::move(table);
  return result;
}

// With a single marker, forLevel gives the same fire for every level.
DifficultyTable fallbackDifficultyTable() { return DifficultyTable{{DifficultyMarker{}}}; }

DifficultyTable loadDifficultyTableOrFallback(const std::filesystem::path& file) {
  auto loaded = loadDifficultyTable(file);
  if (loaded.ok()) return std::move(*loaded.value);
  for (const auto& f : loaded.faults) log::error("difficulty: {}", f);
  log::error("difficulty: {} faults in the table; the soldiers fight by the fallback values on every level",
             loaded.faults.size());
  return fallbackDifficultyTable();
}

// The file is read at the first call, and its result, fallback included, stays for the process;
// later edits to the file are not seen.
const DifficultyTable& shippedDifficultyTable() {
  static const DifficultyTable table = loadDifficultyTableOrFallback(dataDirectory() / kFile);
  return table;
}

std::vector<std::string> difficultyTableFaults(const std::filesystem::path& dataDir) {
  return loadDifficultyTable(dataDir / kFile).faults;
}

}  // namespace rl
