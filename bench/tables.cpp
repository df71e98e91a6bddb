// The band check over a point list: the k-d tree against measuring every pair (the plain
// loop it replaced), on a spread list and on one where nearly every point needs a far one.
#include "level/LevelChoice.h"
#include "level/PointShellIndex.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace rl;

std::vector<PointData> points(bool clustered, std::size_t n) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-150.0f, 150.0f), near(-2.0f, 2.0f);
  std::vector<PointData> list(n);
  for (std::size_t i = 0; i < n; ++i)
    list[i].position = clustered && i + 10 < n ? Vec3(near(rng), 0, near(rng))
                       : clustered             ? Vec3(65.0f, 0, static_cast<float>(i % 10))
                                               : Vec3(u(rng), 0, u(rng));
  return list;
}

bool everyPointHasOneInBand(const std::vector<PointData>& list, float lo, float hi, bool tree) {
  const PointShellIndex index(list);
  for (const PointData& from : list) {
    bool any = false;
    if (tree)
      any = index.anyInBand(from.position, lo, hi);
    else
      for (std::size_t q = 0; q < list.size() && !any; ++q)
        any = insideDistanceBand(glm::length(list[q].position - from.position), lo, hi);
    if (!any) return false;
  }
  return true;
}

void BM_BandCheck(benchmark::State& state) {
  const bool clustered = state.range(0) != 0, tree = state.range(2) != 0;
  const auto list = points(clustered, static_cast<std::size_t>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(everyPointHasOneInBand(list, 10.0f, 80.0f, tree));
  state.SetLabel(std::string(clustered ? "clustered" : "spread") + (tree ? " tree" : " every pair"));
}
BENCHMARK(BM_BandCheck)
    ->ArgsProduct({{0, 1}, {2000, 20000}, {0, 1}})
    ->ArgNames({"clustered", "points", "tree"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
