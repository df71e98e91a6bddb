// Navmesh build time for a mission-sized map, and the per-frame cost of a crowd walking it.
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace rl;

constexpr float kMapSize = 400.0f;

float groundHeight(float x, float z) {
  // Gentle hills: a few metres over hundreds, well under the walkable slope.
  return 3.0f * std::sin(x / 37.0f) * std::cos(z / 53.0f) + 1.5f * std::sin((x + z) / 23.0f);
}

void addQuad(TriangleSoup& s, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  s.addTriangle(a, b, c);
  s.addTriangle(a, c, d);
}

// 400 m x 400 m of rolling ground in `cell`-metre squares plus 20 box buildings.
TriangleSoup missionMap(float cell) {
  TriangleSoup s;
  const int n = static_cast<int>(kMapSize / cell);
  const float half = kMapSize * 0.5f;
  s.vertices.reserve((n + 1) * (n + 1));
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float x = -half + i * cell, z = -half + j * cell;
      s.vertices.push_back({x, groundHeight(x, z), z});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      uint32_t a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
      s.indices.insert(s.indices.end(), {a, c, d, a, d, b});  // wound to face up
    }
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> where(-half + 30.0f, half - 30.0f), size(6.0f, 16.0f), tall(5.0f, 12.0f);
  for (int b = 0; b < 20; ++b) {
    float cx = where(rng), cz = where(rng), hx = size(rng) * 0.5f, hz = size(rng) * 0.5f, h = tall(rng);
    float y0 = groundHeight(cx, cz) - 4.0f, y1 = groundHeight(cx, cz) + h;  // sunk into the slope
    Vec3 p[8] = {{cx - hx, y0, cz - hz}, {cx + hx, y0, cz - hz}, {cx + hx, y0, cz + hz}, {cx - hx, y0, cz + hz},
                 {cx - hx, y1, cz - hz}, {cx + hx, y1, cz - hz}, {cx + hx, y1, cz + hz}, {cx - hx, y1, cz + hz}};
    addQuad(s, p[4], p[7], p[6], p[5]);
    addQuad(s, p[0], p[4], p[5], p[1]);
    addQuad(s, p[1], p[5], p[6], p[2]);
    addQuad(s, p[2], p[6], p[7], p[3]);
    addQuad(s, p[3], p[7], p[4], p[0]);
  }
  return s;
}

void BM_NavBuildMissionMap(benchmark::State& state) {
  log::setLevel("warn");
  const float cell = static_cast<float>(state.range(0));
  TriangleSoup map = missionMap(cell);
  NavBuildSettings settings;  // the soldier defaults, or finer voxels (range(1) in cm)
  if (state.range(1) > 0) settings.cellSize = state.range(1) / 100.0f;
  Runtime runtime;
  NavWorld& nav = runtime.system<NavWorld>();
  NavBuildResult result;
  for (auto _ : state) {
    result = nav.build(map, settings);
    if (!result) state.SkipWithError(result.message.c_str());
  }
  state.counters["triangles"] = static_cast<double>(map.triangleCount());
  state.counters["tiles"] = result.tiles;
  state.counters["polygons"] = result.polygons;
}
// Args: terrain cell in metres, voxel size in cm (0: default).
BENCHMARK(BM_NavBuildMissionMap)->ArgsProduct({{1, 2, 4}, {0}})->Args({2, 20})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavCrowdFrame(benchmark::State& state) {
  log::setLevel("warn");
  const int count = static_cast<int>(state.range(0));
  Runtime runtime;
  NavWorld& nav = runtime.system<NavWorld>();
  if (!nav.build(missionMap(2.0f))) {
    state.SkipWithError("navmesh build failed");
    return;
  }
  // A column of soldiers on the west side, each crossing to the east and back.
  std::vector<NavAgent*> agents;
  std::vector<Vec3> ends[2];
  for (int i = 0; i < count; ++i) {
    float z = -120.0f + i * (240.0f / count);
    GameObject& o = runtime.createObject("soldier");
    o.transform().setPosition({-150.0f, groundHeight(-150.0f, z), z});
    agents.push_back(&o.addComponent<NavAgent>());
    ends[0].push_back({150.0f, groundHeight(150.0f, -z), -z});
    ends[1].push_back({-150.0f, groundHeight(-150.0f, z), z});
  }
  runtime.stepFrame(1.0 / 60.0);
  std::vector<int> leg(count, 0);
  for (int i = 0; i < count; ++i) agents[i]->setDestination(ends[0][i]);
  long long walking = 0;
  for (auto _ : state) {
    runtime.stepFrame(1.0 / 60.0);
    for (int i = 0; i < count; ++i) {
      NavAgent& a = *agents[i];
      if (a.hasPath() || a.pathPending()) {
        ++walking;
        continue;
      }
      leg[i] ^= 1;
      a.setDestination(ends[leg[i]][i]);
    }
  }
  state.counters["agents"] = nav.crowdAgentCount();
  state.counters["walking"] = benchmark::Counter(static_cast<double>(walking) / count, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavCrowdFrame)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
