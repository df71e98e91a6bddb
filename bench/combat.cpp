// The cost of combat: one shot of the sniper rifle at a soldier (rays, the re-aim through
// the screen centre, body-part damage and the impact effects), and one frame in which 40
// soldiers stand and fight while 10 fresh ragdolls settle. Headless: no drawing.
#include "combat/CharacterDamage.h"
#include "combat/WeaponBehavior.h"
#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/AimControl.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "scenes/NavMeshBaker.h"
#include "scenes/SoldierPrefab.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace rl;

struct Range {
  std::unique_ptr<Runtime> rt;
  PlayerRig rig;
  WeaponBehavior* weapon = nullptr;

  Range() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    PreferenceStore::setCurrent(PreferenceStore::inMemory());
    rt = std::make_unique<Runtime>();
    Random::seed(3);
    GameManager::resetStatics();
    GameObject& ground = rt->createObject("Ground");
    ground.addComponent<BoxCollider>(Vec3(400.0f, 1.0f, 400.0f), Vec3(0.0f, -0.5f, 0.0f));
    rt->createObject("Roster").addComponent<NpcRoster>();
    registerSoldierPrefabs(*rt);
    rig = PlayerRig::build(*rt, Vec3(0.0f));
    ImpactEffects& effects = rt->createObject("Effects").addComponent<ImpactEffects>();
    WeaponRack& rack = rig.root->addComponent<WeaponRack>();
    rack.inventory.resize(2);
    GameObject& w = rt->createObject("Rifle", &rig.weapon->transform());
    weapon = &w.addComponent<WeaponBehavior>();
    for (int c = 0; c < 3; ++c) w.addComponent<AudioSource>(nullptr, false);
    weapon->levelStartGrace = 0.0f;
    weapon->effects = &effects;
    weapon->bulletsPerClip = weapon->bulletsToReload = weapon->bulletsLeft = 1000000;
    weapon->range = 500.0f;
    rack.inventory[1].weapon = &w;
    AimControl& aim = rig.camera->addComponent<AimControl>();
    aim.body = rig.body;
    aim.rack = &rack;
    for (int i = 0; i < 3; ++i) rt->stepFrame();
    rack.selectWeapon(1);
    rt->runFor(1.0);
  }

  GameObject& soldier(const Vec3& at) {
    return rt->instantiate(*rt->findPrefab(kSoldierPrefab), at, eulerToQuat({0, 180, 0}));
  }

  void aimAt(const Vec3& p) {
    for (int i = 0; i < 20; ++i) {
      Vec3 d = p - rig.mainCamera->transform().position();
      rig.look->yaw = glm::degrees(std::atan2(d.x, d.z));
      rig.look->pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
      rt->stepFrame();
    }
  }
};

// One shot into a soldier's chest: HitObject's re-aim, the part's damage, the blood burst.
void BM_OneShotIntoASoldier(benchmark::State& state) {
  Range range;
  GameObject& s = range.soldier({0.0f, 0.0f, 60.0f});
  range.rt->stepFrame();
  range.aimAt({0.0f, 1.3f, 60.0f});
  auto& damage = *s.getComponent<CharacterDamage>();
  range.weapon->damage = 0;  // he stays up, so every shot takes the same path
  Camera::Ray ray = range.rig.mainCamera->screenPointToRay({640, 360});
  auto hit = range.rt->system<PhysicsWorld>().raycast(ray.origin, ray.direction, 500.0f);
  if (!hit) {
    state.SkipWithError("the aimed ray found nothing");
    return;
  }
  for (auto _ : state) {
    // The shot's own ray, then what it does.
    auto shot = range.rt->system<PhysicsWorld>().raycast(ray.origin, ray.direction, 500.0f,
                                                         range.weapon->bulletMask);
    range.weapon->HitObject(*shot, ray.direction, false);
    benchmark::DoNotOptimize(damage.hitPoints);
  }
}
BENCHMARK(BM_OneShotIntoASoldier)->Unit(benchmark::kMicrosecond);

// A frame with 40 soldiers on the field (sensing, aiming, firing at the player) and ten
// just-killed ones falling as ragdolls.
void BM_FrameWithFortySoldiersAndTenRagdolls(benchmark::State& state) {
  Range range;
  range.rt->createObject("Navigation").addComponent<NavMeshBaker>();
  std::vector<GameObject*> all;
  for (int i = 0; i < 50; ++i) {
    float a = static_cast<float>(i) * 0.37f;
    all.push_back(&range.soldier({std::sin(a) * (30.0f + i), 0.0f, 40.0f + std::cos(a) * 20.0f}));
  }
  range.rt->stepFrame();
  for (int i = 0; i < 40; ++i)
    if (auto* agent = all[i]->getComponent<NpcAgent>()) agent->allowAttack = true;
  range.rig.body->hitPoints = range.rig.body->maxHitPoints = 1e9f;  // he must live through the run
  auto dropTen = [&] {
    for (int i = 40; i < 50; ++i) {
      GameObject* old = all[i];
      Vec3 at = old->transform().position();
      range.rt->destroy(*old);
      all[i] = &range.soldier(at);
    }
    range.rt->stepFrame();
    for (int i = 40; i < 50; ++i)
      all[i]->getComponent<CharacterDamage>()->ApplyDamage(1000.0f, axis::kForward, Vec3(0, 1, 0),
                                                           {}, true, false, nullptr, 0.0f);
  };
  dropTen();
  int frames = 0;
  for (auto _ : state) {
    range.rt->stepFrame();
    // Keep ten bodies falling: fresh ones every two seconds of game time.
    if (++frames % 120 == 0) {
      state.PauseTiming();
      dropTen();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameWithFortySoldiersAndTenRagdolls)->Unit(benchmark::kMicrosecond);

}  // namespace
