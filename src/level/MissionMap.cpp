/*
 * Loads mission_map.json into a MissionMap, holding sizes, heights, positions and angles to fixed
 * ranges. loadMissionMap first reads every section through one TableReader, which collects faults
 * in the result instead of stopping at the first bad number. Only a map without faults is then
 * turned into a MissionTerrain, and checkBuildingGround uses that to test the ground under each
 * building. The map is handed out only if this second pass finds nothing either.
 */
#include "level/MissionMap.h"

#include "common/TableReader.h"
#include "level/MissionTerrain.h"

#include <cmath>
#include <limits>

namespace rl {

namespace {

// A building wider than its flat ground would float over a slope on one side.
constexpr float kMaxFootprintRise = 1.0f;

// The largest map the game loads: the ground's mesh and navigation grow with the area, and
// a 4 km map took 105 s and 2.5 GB to load; 1 km a side is six times the shipped 400 m
// map, still a few seconds. Heights and lengths are held to what such a map can show.
constexpr float kMaxMapSide = 1000.0f;
constexpr float kMaxHeight = 1000.0f;
// The default upper limit of readPositive: 2 * 1000 = 2000 m.
constexpr float kMaxLength = 2 * kMaxMapSide;
constexpr float kMaxTurn = 3600.0f;

// The range check is left open at the bottom, so it reports only values that are too large, and
// zero or negative ones get the plainer message here. Comparing the fault count avoids a second
// fault for a value already refused: 2500 for a radius gives one fault, and so does 0.
void readPositive(TableReader& reader, const nlohmann::json& obj, const char* key,
                  const std::string& record, float& out, float most = kMaxLength) {
  std::size_t before = reader.faultCount();
  reader.readFloatIn(obj, key, record, out, -std::numeric_limits<float>::max(), most, true);
  if (reader.faultCount() == before && !(out > 0)) reader.fault(record, std::string(key) + " must be above 0");
}

// The limit is the same for every map, whatever its own size. For buildings, checkBuildingGround
// later tests the corners against the real map; hills and flat areas get no such test here.
void readCoordinate(TableReader& reader, const nlohmann::json& obj, const char* key, const std::string& record,
                    float& out) {
  reader.readFloatIn(obj, key, record, out, -kMaxMapSide, kMaxMapSide, true);
}

// Measures the ground at the four corners of each footprint and reports a building that leaves the
// map or whose corners differ in height by more than kMaxFootprintRise.
void checkBuildingGround(TableReader& reader, const MissionTerrain& terrain) {
  const auto& buildings = terrain.map().buildings;
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    const auto& b = buildings[i];
    std::string record = recordAt("", "buildings", i);
    float yaw = glm::radians(b.yaw);
    float c = std::cos(yaw), s = std::sin(yaw);
    // Both start far beyond real ground heights, so the first corner replaces them.
    float lo = 1e9f, hi = -1e9f;
    bool inside = true;
    for (float lx : {-b.size.x / 2, b.size.x / 2}) {
      for (float lz : {-b.size.y / 2, b.size.y / 2}) {
        // Turns the corner by the building's yaw and moves it to the centre. At 90 degrees c is 0
        // and s is 1, so a building 20 wide and 10 deep covers 10 m along x and 20 m along z.
        float x = b.centre.x + lx * c + lz * s;
        float z = b.centre.y - lx * s + lz * c;
        inside = inside && terrain.insideMap(x, z);
        float h = terrain.height(x, z);
        lo = std::min(lo, h);
        hi = std::max(hi, h);
      }
    }
    // A building that leaves the map gets this fault alone, whatever its corner heights. Otherwise
    // corners at 12.0 and 13.2 m differ by 1.2 m and are refused.
    if (!inside) reader.fault(record, "building \"" + b.name + "\" reaches outside the map");
    else if (hi - lo > kMaxFootprintRise)
      reader.fault(record, "building \"" + b.name + "\" stands on uneven ground (corners differ by " +
                               formatNumber(hi - lo) + " m)");
  }
}

}  // namespace

// The building test comes last because flat areas and hills shape the ground it measures, so all
// of them must be read first.
LoadResult<MissionMap> loadMissionMap(const std::filesystem::path& file) {
  LoadResult<MissionMap> result;
  TableReader reader("mission_map.json", result.faults);
  auto json = reader.parse(file);
  if (!json) return result;
  if (!reader.expectObject(*json, "")) return result;
  reader.allowOnly(*json, "", {"size", "baseHeight", "undulation", "hills", "flatAreas", "buildings"});

  MissionMap map;
  // The sides are compared as doubles before they are narrowed to float. [400, 400] is accepted,
  // [400, 1200] is too long, and [400] is refused as not being two numbers.
  if (auto it = json->find("size"); it != json->end()) {
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
      const double x = (*it)[0].get<double>(), z = (*it)[1].get<double>();
      if (!(x > 0 && z > 0)) reader.fault("size", "both sides must be above 0");
      else if (!(x <= kMaxMapSide && z <= kMaxMapSide))
        reader.fault("size", "a side is longer than " + formatNumber(kMaxMapSide) +
                                 " m, the largest map the game can load");
      else map.size = {static_cast<float>(x), static_cast<float>(z)};
    } else {
      reader.fault("size", "must be a list of two numbers [x, z]");
    }
  } else {
    reader.fault("", "missing size");
  }
  reader.readFloatIn(*json, "baseHeight", "", map.baseHeight, -kMaxHeight, kMaxHeight);
  // The section may be left out, and the defaults of MissionMap then stand. The amplitude may be
  // zero or negative, but the wavelength must be above 0.
  if (auto it = json->find("undulation"); it != json->end() && reader.expectObject(*it, "undulation")) {
    reader.allowOnly(*it, "undulation", {"amplitude", "wavelength"});
    reader.readFloatIn(*it, "amplitude", "undulation", map.undulationAmplitude, -kMaxHeight, kMaxHeight, true);
    readPositive(reader, *it, "wavelength", "undulation", map.undulationWavelength);
  }

  if (const auto* hills = reader.array(*json, "hills", "")) {
    for (std::size_t i = 0; i < hills->size(); ++i) {
      std::string record = recordAt("", "hills", i);
      const auto& j = (*hills)[i];
      if (!reader.expectObject(j, record)) continue;
      reader.allowOnly(j, record, {"x", "z", "height", "radius"});
      MissionMap::Hill hill;
      // Centres are two-dimensional: their y member holds the map's z coordinate, here and for
      // flat areas and buildings.
      readCoordinate(reader, j, "x", record, hill.centre.x);
      readCoordinate(reader, j, "z", record, hill.centre.y);
      reader.readFloatIn(j, "height", record, hill.height, -kMaxHeight, kMaxHeight, true);
      readPositive(reader, j, "radius", record, hill.radius);
      map.hills.push_back(hill);
    }
  }
  if (const auto* flats = reader.array(*json, "flatAreas", "")) {
    for (std::size_t i = 0; i < flats->size(); ++i) {
      std::string record = recordAt("", "flatAreas", i);
      const auto& j = (*flats)[i];
      if (!reader.expectObject(j, record)) continue;
      reader.allowOnly(j, record, {"name", "x", "z", "radius", "blend"});
      MissionMap::FlatArea flat;
      reader.readString(j, "name", record, flat.name);
      readCoordinate(reader, j, "x", record, flat.centre.x);
      readCoordinate(reader, j, "z", record, flat.centre.y);
      readPositive(reader, j, "radius", record, flat.radius);
      readPositive(reader, j, "blend", record, flat.blend);
      map.flatAreas.push_back(flat);
    }
  }
  if (const auto* buildings = reader.array(*json, "buildings", "")) {
    for (std::size_t i = 0; i < buildings->size(); ++i) {
      std::string record = recordAt("", "buildings", i);
      const auto& j = (*buildings)[i];
      if (!reader.expectObject(j, record)) continue;
      reader.allowOnly(j, record, {"name", "x", "z", "width", "depth", "height", "yaw"});
      MissionMap::Building b;
      reader.readString(j, "name", record, b.name, true);
      readCoordinate(reader, j, "x", record, b.centre.x);
      readCoordinate(reader, j, "z", record, b.centre.y);
      readPositive(reader, j, "width", record, b.size.x);
      readPositive(reader, j, "depth", record, b.size.y);
      // Building height has the tighter limit of 1000 m, while width and depth use the default of
      // 2000 m.
      readPositive(reader, j, "height", record, b.height, kMaxHeight);
      reader.readFloatIn(j, "yaw", record, b.yaw, -kMaxTurn, kMaxTurn);
      map.buildings.push_back(b);
    }
  }
  // The terrain is built only from numbers known to be in range. The building test also names
  // records by their position in map.buildings, which matches the file only if no entry was
  // skipped above.
  if (!result.faults.empty()) return result;

  MissionTerrain terrain(map);
  checkBuildingGround(reader, terrain);
  // The map is moved out only after the last use of the terrain built from it.
  if (result.faults.empty()) result.value = std::move(map);
  return result;
}

}  // namespace rl
