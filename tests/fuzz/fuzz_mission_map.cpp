// mission_map.json, then the terrain built from a map that loads, asked as the game asks it.
#include "FuzzInput.h"
#include "level/MissionMap.h"
#include "level/MissionTerrain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rl;
  fuzz::quietLog();
  auto map = loadMissionMap(fuzz::writeInput(data, size, "mission_map.json"));
  if (!map.ok()) return 0;
  MissionTerrain terrain(*map.value);
  const Vec2 half = map.value->size * 0.5f;
  for (float fx : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
    for (float fz : {-1.0f, 0.0f, 1.0f}) {
      float x = fx * half.x, z = fz * half.y;
      terrain.height(x, z);
      terrain.slopeDegrees(x, z);
      terrain.buildingAt(x, z, 1.0f);
    }
  }
  terrain.lineOfSight({-half.x, 50, -half.y}, {half.x, 50, half.y});
  return 0;
}
