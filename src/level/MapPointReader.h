#pragma once
// Map points in the data tables, read through a TableReader and checked against the
// mission terrain.
#include "common/TableReader.h"
#include "level/PointData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rl {

class MissionTerrain;

// Airborne points (helicopters) must clear the ground by this much.
constexpr float kMinAltitude = 10.0f;

// A point {"x", "z", "yaw", optional "y", "pitch"}: y is taken from the terrain when
// absent and checked against it when given; the point must stand on open ground.
// An airborne point gives its y, which must clear the ground by kMinAltitude.
PointData readPoint(TableReader& reader, const nlohmann::json& j, const std::string& record,
                    const MissionTerrain& terrain, bool airborne = false);
std::vector<PointData> readPoints(TableReader& reader, const nlohmann::json& obj, const char* key,
                                  const std::string& record, const MissionTerrain& terrain,
                                  bool airborne = false);

}  // namespace rl
