// What each fighting soldier adds to a frame. A team battle on flat ground with cover:
// the player's companions on one side, the enemy on the other, every man of the mission's
// own prefabs (his AI, his team-battle targeting, the crowd, his sight rays, his animator,
// his ragdoll's kinematic bodies). The enemies walk at the player over the navmesh; both
// sides fire at each other and nobody falls. Headless: no drawing. Beside it, the floor: as
// many plain structs moved and aimed by a plain loop.
//
// Arguments: soldiers, then the side of the square battlefield in metres. The counter
// us_per_soldier is CPU time per frame divided by the soldiers; the frame also holds the
// player's rig and the world, which the 0-soldier row shows.
#include "combat/CharacterDamage.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "scenes/MissionScene.h"
#include "scenes/NavMeshBaker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using namespace rl;

// Frames timed per run: the same four seconds of battle in every repetition.
constexpr int kFrames = 240;

void perSoldier(benchmark::State& state, int soldiers) {
  state.counters["soldiers"] = soldiers;
  if (soldiers > 0)
    state.counters["us_per_soldier"] = benchmark::Counter(
        soldiers * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Battle {
  std::unique_ptr<Runtime> rt;
  PlayerRig rig;
  std::vector<GameObject*> soldiers;

  Battle(int count, float side) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The baked meshes go to a cache of the benchmark's own, not the player's.
    static const std::string cache = (std::filesystem::temp_directory_path() / "ridgeline-bench-cache").string();
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    PreferenceStore::setCurrent(PreferenceStore::inMemory());
    GameManager::resetStatics();
    GameManager::ModeNum = 1;
    Random::seed(7);
    rt = std::make_unique<Runtime>();
    rt->system<Renderer>().setPassesWithoutPixels(false);  // as the headless game runs
    GameObject& ground = rt->createObject("Ground");
    ground.addComponent<BoxCollider>(Vec3(side + 60.0f, 1.0f, side + 60.0f), Vec3(0.0f, -0.5f, 0.0f));
    // Walls to hide behind, on a 16 m grid with gaps between them.
    for (float x = -side / 2; x <= side / 2; x += 16.0f)
      for (float z = -side / 4; z <= side / 4; z += 16.0f) {
        GameObject& wall = rt->createObject("Wall");
        wall.transform().setPosition({x + 5.0f, 0.0f, z});
        wall.addComponent<BoxCollider>(Vec3(6.0f, 2.5f, 0.6f), Vec3(0.0f, 1.25f, 0.0f));
      }
    rt->createObject("Roster").addComponent<NpcRoster>();
    auto& baker = rt->createObject("Navigation").addComponent<NavMeshBaker>();
    baker.settings.maxAgents = count + 16;
    registerMissionScene(*rt);
    rig = PlayerRig::build(*rt, Vec3(0.0f, 0.0f, -side / 2 - 10.0f));
    rig.body->hitPoints = rig.body->maxHitPoints = 1e9f;  // he must live through the run
    for (int i = 0; i < count; ++i) {
      const bool ally = i % 2 == 0;
      const int rank = i / 2, perRow = std::max(1, static_cast<int>(side / 4.0f));
      float x = -side / 2 + 2.0f + static_cast<float>(rank % perRow) * 4.0f;
      float z = (side / 2 - 2.0f - static_cast<float>(rank / perRow) * 3.0f) * (ally ? -1.0f : 1.0f);
      GameObject& s = rt->instantiate(*rt->findPrefab(ally ? kCompanionPrefab : kTdmEnemyPrefab), {x, 0.0f, z},
                                      eulerToQuat({0.0f, ally ? 0.0f : 180.0f, 0.0f}));
      soldiers.push_back(&s);
    }
    rt->stepFrame();
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
      soldiers[i]->getComponent<CharacterDamage>()->hitPoints = 1e9f;
      auto* agent = soldiers[i]->getComponent<NpcAgent>();
      agent->allowAttack = true;
      agent->huntPlayer = i % 2 == 1;
    }
    rt->runFor(1.0);  // the crowd has everybody on his way
  }
};

// The timed frames, apart so that an instruction count (valgrind --tool=callgrind
// --collect-atstart=no --toggle-collect='*playFrames*') can take them alone.
[[gnu::noinline]] void playFrames(benchmark::State& state, Runtime& rt) {
  for (auto _ : state) rt.stepFrame();
}

// Soldiers fighting in a team battle: one frame.
void BM_FrameOfFightingSoldiers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Battle battle(count, static_cast<float>(state.range(1)));
  if (count > 0 && battle.rt->findSystem<NavWorld>()->crowdAgentCount() != count) {
    state.SkipWithError("not every soldier found a place in the crowd");
    return;
  }
  playFrames(state, *battle.rt);
  perSoldier(state, count);
}

// The floor: a plain struct a soldier moved toward his goal, turned to his foe and given
// a sight check's countdown, all in one loop.
struct PlainSoldier {
  Vec3 position, goal;
  float yaw = 0.0f, sightTimer = 0.0f;
  int foe = -1;
  bool seen = false;
};

void BM_PlainLoopOfSoldiers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const float side = static_cast<float>(state.range(1));
  std::vector<PlainSoldier> men(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    float x = -side / 2 + static_cast<float>(i % 40) * side / 40.0f, z = (i % 2 ? 1.0f : -1.0f) * side / 3;
    men[static_cast<std::size_t>(i)] = {Vec3(x, 0, z), Vec3(x, 0, -z), 0.0f, 0.01f * static_cast<float>(i % 6), (i + 1) % count};
  }
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) {
    for (PlainSoldier& m : men) {
      Vec3 to = m.goal - m.position;
      float d = glm::length(to);
      if (d > 2.5f) m.position += to / d * (3.2f * dt);
      const Vec3 aim = men[static_cast<std::size_t>(m.foe)].position - m.position;
      m.yaw = std::atan2(aim.x, aim.z);
      m.sightTimer -= dt;
      if (m.sightTimer <= 0.0f) {
        m.sightTimer = 0.1f;
        m.seen = glm::length(aim) < 250.0f;
      }
    }
    benchmark::DoNotOptimize(men.data());
    benchmark::ClobberMemory();
  }
  perSoldier(state, count);
}

void soldierCounts(benchmark::internal::Benchmark* b) {
  for (int side : {64, 160})
    for (int n : {0, 10, 20, 40, 80, 120, 160}) b->Args({n, side});
  b->ArgNames({"soldiers", "side_m"});
  // On a busy machine the quickest of the repetitions is the one least disturbed.
  b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(BM_FrameOfFightingSoldiers)->Apply(soldierCounts)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopOfSoldiers)->Apply(soldierCounts)->Unit(benchmark::kMicrosecond);

}  // namespace
