// What physics costs: ray casts into a battlefield of fallen soldiers and crates, and one
// fixed step with a squad of animated (kinematic) soldiers and a few falling ragdolls.
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SoldierRagdoll.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace rl;

void ground(Runtime& rt) {
  GameObject& g = rt.createObject("ground");
  g.transform().setPosition({0, -0.5f, 0});
  g.addComponent<BoxCollider>(Vec3(200, 1, 200));
}

void crates(Runtime& rt, std::mt19937& rng, int count) {
  std::uniform_real_distribution<float> pos(-60.0f, 60.0f), size(0.5f, 3.0f);
  for (int i = 0; i < count; ++i) {
    GameObject& o = rt.createObject("crate");
    Vec3 s(size(rng), size(rng), size(rng));
    o.transform().setPosition({pos(rng), s.y * 0.5f, pos(rng)});
    o.addComponent<BoxCollider>(s);
  }
}

GameObject& soldierAt(Runtime& rt, const Vec3& feet, float yaw) {
  GameObject& root = rt.createObject("soldier");
  root.transform().setPositionAndRotation(feet, eulerToQuat({0, yaw, 0}));
  buildSoldierRagdoll(root);
  return root;
}

void BM_RaycastIntoFallenSoldiers(benchmark::State& state) {
  Runtime rt;
  rt.time().setFixedDeltaTime(0.02f);
  std::mt19937 rng(7);
  ground(rt);
  crates(rt, rng, 200);
  std::uniform_real_distribution<float> pos(-50.0f, 50.0f), angle(0.0f, 360.0f);
  for (int i = 0; i < 50; ++i)
    soldierAt(rt, {pos(rng), 0, pos(rng)}, angle(rng)).getComponent<Ragdoll>()->setRagdollActive(true);
  rt.runFor(4.0, 0.02);  // let them fall and settle
  PhysicsWorld& physics = rt.system<PhysicsWorld>();
  // Sniper shots: from a hill toward random points on the field.
  std::vector<Vec3> targets(1024);
  for (Vec3& t : targets) t = {pos(rng), 0.3f, pos(rng)};
  const Vec3 eye(0, 30, -120);
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    auto hit = physics.raycast(eye, targets[i++ & 1023] - eye, 500.0f);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastIntoFallenSoldiers);

void BM_StepWithLiveSoldiersAndRagdolls(benchmark::State& state) {
  Runtime rt;
  rt.time().setFixedDeltaTime(0.02f);
  std::mt19937 rng(11);
  ground(rt);
  crates(rt, rng, 200);
  std::uniform_real_distribution<float> pos(-50.0f, 50.0f), angle(0.0f, 360.0f);
  std::vector<GameObject*> live, fallen;
  for (int i = 0; i < 40; ++i) live.push_back(&soldierAt(rt, {pos(rng), 0, pos(rng)}, angle(rng)));
  for (int i = 0; i < 10; ++i) fallen.push_back(&soldierAt(rt, {pos(rng), 0, pos(rng)}, angle(rng)));
  // Standing pose of every falling soldier's parts, to throw them again once they settle.
  struct Pose {
    Transform* t;
    Vec3 p;
    Quat r;
  };
  std::vector<Pose> standing;
  for (GameObject* s : fallen)
    for (Rigidbody* part : s->getComponent<Ragdoll>()->parts())
      standing.push_back({&part->transform(), part->transform().localPosition(), part->transform().localRotation()});
  auto throwAll = [&] {
    for (GameObject* s : fallen) s->getComponent<Ragdoll>()->setRagdollActive(false);
    for (const Pose& p : standing) {
      p.t->setLocalPosition(p.p);
      p.t->setLocalRotation(p.r);
    }
    for (GameObject* s : fallen) s->getComponent<Ragdoll>()->setRagdollActive(true, {0, 1, 3});
  };
  throwAll();
  rt.stepFrame(0.02);
  long long frame = 0;
  for (auto _ : state) {
    // The live squad walks and swings its arms, as the animator would pose it.
    float t = static_cast<float>(frame) * 0.02f;
    for (std::size_t i = 0; i < live.size(); ++i) {
      Transform& root = live[i]->transform();
      root.translate({0, 0, 0.02f * 1.4f});
      Ragdoll* r = live[i]->getComponent<Ragdoll>();
      float swing = 30.0f * std::sin(3.0f * t + static_cast<float>(i));
      r->part(soldier::kUpperArmLeft)->transform().setLocalEulerAngles({swing, 0, 0});
      r->part(soldier::kUpperArmRight)->transform().setLocalEulerAngles({-swing, 0, 0});
      r->part(soldier::kUpperLegLeft)->transform().setLocalEulerAngles({-swing, 0, 0});
      r->part(soldier::kUpperLegRight)->transform().setLocalEulerAngles({swing, 0, 0});
    }
    rt.stepFrame(0.02);  // one frame, one fixed step
    if (++frame % 150 == 0) {
      state.PauseTiming();
      throwAll();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepWithLiveSoldiersAndRagdolls)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Loading a terrain-sized mesh collider: a 200 × 200 grid of 2 m cells (80,000 triangles),
// added to the world and stepped once so Bullet builds its tree.
void BM_TerrainMeshColliderLoad(benchmark::State& state) {
  const int n = 200;
  rl::TriangleSoup grid;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      grid.vertices.push_back({x * 2.0f, std::sin(x * 0.1f) * std::cos(z * 0.1f) * 3.0f, z * 2.0f});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      uint32_t i = static_cast<uint32_t>(z * (n + 1) + x);
      grid.indices.insert(grid.indices.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
    }
  for (auto _ : state) {
    rl::Runtime runtime;
    runtime.createObject("Terrain").addComponent<rl::MeshCollider>(grid);
    runtime.stepFrame(0.02);
    benchmark::DoNotOptimize(runtime.system<rl::PhysicsWorld>().objectCount());
  }
}
BENCHMARK(BM_TerrainMeshColliderLoad)->Unit(benchmark::kMillisecond);

}  // namespace
