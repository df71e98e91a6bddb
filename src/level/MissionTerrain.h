#pragma once
// The mission map's ground: a smooth, deterministic height function built from the map
// description, plus the building footprints. The data checks, the validator and the
// mission scene all ask this one place, so a point that passes stands on the same
// ground the player will see.
#include "level/MissionMap.h"

namespace rl {

class MissionTerrain {
 public:
  explicit MissionTerrain(MissionMap map);

  const MissionMap& map() const { return map_; }

  // Ground height at (x, z), flat areas included.
  float height(float x, float z) const;
  // Steepest slope at (x, z), in degrees.
  float slopeDegrees(float x, float z) const;
  bool insideMap(float x, float z) const;
  // The building whose footprint, grown by `margin` metres, covers (x, z); or null.
  const MissionMap::Building* buildingAt(float x, float z, float margin = 0) const;
  // Whether the straight line from a to b clears the ground and every building.
  bool lineOfSight(const Vec3& a, const Vec3& b) const;

 private:
  float hillsHeight(float x, float z) const;
  bool segmentHitsBuilding(const Vec3& a, const Vec3& b, const MissionMap::Building& box) const;

  MissionMap map_;
  std::vector<float> flatLevels_;  // the ground height each flat area is levelled to
};

}  // namespace rl
