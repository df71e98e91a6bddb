#pragma once
// The mission map's description (data/mission_map.json): the hills the terrain is made
// of, the flat areas the compounds stand on and the buildings' footprints.
#include "common/LoadResult.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rl {

struct MissionMap {
  struct Hill {
    Vec2 centre{0, 0};  // x, z
    float height = 0;   // may be negative for a hollow
    float radius = 1;   // spread of the bell
  };
  struct FlatArea {
    std::string name;
    Vec2 centre{0, 0};
    float radius = 1;  // flat inside this
    float blend = 1;   // then eases back into the hills over this width
  };
  struct Building {
    std::string name;
    Vec2 centre{0, 0};
    Vec2 size{1, 1};   // width along its own x, depth along its own z
    float yaw = 0;     // degrees
    float height = 3;
  };

  Vec2 size{400, 400};  // centred on the origin
  float baseHeight = 0;
  float undulationAmplitude = 0;
  float undulationWavelength = 50;
  std::vector<Hill> hills;
  std::vector<FlatArea> flatAreas;
  std::vector<Building> buildings;
};

LoadResult<MissionMap> loadMissionMap(const std::filesystem::path& file);

}  // namespace rl
