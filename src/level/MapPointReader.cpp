#include "level/MapPointReader.h"

#include "level/MissionTerrain.h"

#include <cmath>

namespace rl {

namespace {

// How far a point's given height may sit from the ground, and how steep its ground may be.
constexpr float kHeightTolerance = 0.5f;
constexpr float kMaxSlopeDegrees = 35.0f;
// Keep points this far off walls so a soldier placed there is not inside a building.
constexpr float kBuildingClearance = 1.0f;

}  // namespace

PointData readPoint(TableReader& reader, const nlohmann::json& j, const std::string& record,
                    const MissionTerrain& terrain, bool airborne) {
  PointData point;
  if (!reader.expectObject(j, record)) return point;
  reader.allowOnly(j, record, {"x", "y", "z", "yaw", "pitch"});
  std::size_t before = reader.faultCount();
  float x = 0, z = 0, yaw = 0, pitch = 0;
  reader.readFloat(j, "x", record, x, true);
  reader.readFloat(j, "z", record, z, true);
  reader.readFloatIn(j, "yaw", record, yaw, -3600.0f, 3600.0f, false);
  reader.readFloatIn(j, "pitch", record, pitch, -3600.0f, 3600.0f, false);
  point.euler = {pitch, yaw, 0};
  if (reader.faultCount() != before) return point;

  if (!terrain.insideMap(x, z)) {
    reader.fault(record, "point (" + formatNumber(x) + ", " + formatNumber(z) + ") lies outside the map");
    return point;
  }
  float ground = terrain.height(x, z);
  float y = ground;
  if (airborne) {
    reader.readFloat(j, "y", record, y, true);
    point.position = {x, y, z};
    if (y < ground + kMinAltitude)
      reader.fault(record, "airborne point at height " + formatNumber(y) + " is less than " +
                        formatNumber(kMinAltitude) + " m above the ground (ground is " + formatNumber(ground) + ")");
    return point;
  }
  if (j.contains("y")) {
    reader.readFloat(j, "y", record, y, true);
    if (std::fabs(y - ground) > kHeightTolerance)
      reader.fault(record, "point height " + formatNumber(y) + " is not on the ground (ground is " +
                        formatNumber(ground) + ")");
  }
  point.position = {x, y, z};
  if (const auto* building = terrain.buildingAt(x, z, kBuildingClearance))
    reader.fault(record, "point (" + formatNumber(x) + ", " + formatNumber(z) + ") is not on open ground: building \"" +
                      building->name + "\" stands there");
  else if (terrain.slopeDegrees(x, z) > kMaxSlopeDegrees)
    reader.fault(record, "point (" + formatNumber(x) + ", " + formatNumber(z) + ") stands on ground steeper than " +
                      formatNumber(kMaxSlopeDegrees) + " degrees");
  return point;
}

std::vector<PointData> readPoints(TableReader& reader, const nlohmann::json& obj, const char* key,
                                  const std::string& record, const MissionTerrain& terrain,
                                  bool airborne) {
  std::vector<PointData> points;
  const nlohmann::json* list = reader.array(obj, key, record);
  if (!list) return points;
  // Far more than a mission places from one list (the shipped lists hold tens). Every point
  // becomes an object of the mission scene: 20,000 a list made 139,000 objects and an 8 s
  // mission start.
  constexpr std::size_t kMaxPoints = 2000;
  if (list->size() > kMaxPoints) {
    reader.fault(recordField(record, key), "has " + std::to_string(list->size()) + " points; at most " +
                                               std::to_string(kMaxPoints) + " are allowed");
    return points;
  }
  for (std::size_t i = 0; i < list->size(); ++i)
    points.push_back(readPoint(reader, (*list)[i], recordAt(record, key, i), terrain, airborne));
  return points;
}

}  // namespace rl
