// The wave system's gunner module, the sequences between modules, the classic flow's
// machine-gun waves and the small services (switch clips, first zoom, air-strike blasts).
#include "level/EnemyWaveSystem.h"
#include "enemies/EnemyVehicleHealth.h"
#include "level/Messages.h"
#include "level/game_starter.h"
#include "level/GameManager.h"
#include "level/PointDraws.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fx/CameraShake.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <span>

namespace rl {

// Points into the starter's own record rather than at a copy, so the result is null without a
// starter and is only good while the starter lives. Callers test it and use it at once.
const PointList* EnemyWaveSystem::gunnerEnemyPoints() const {
  return StarterScript ? &StarterScript->SelectedGunnerSpawningInfo.enemyPoints : nullptr;
}

// Opens the gunner module: the first soldiers, then the first vehicles. Later soldiers come one at
// a time from gunnerSoldierKilled and later vehicles from vehicleKilled. Once the soldiers placed
// reach the sum of both numbers, a further call does nothing.
void EnemyWaveSystem::SpawnGunnerEnemies_CombinedGamePlay(bool /*IsForFirstTime*/) {
  const MachineGunWaveInfo& info = currentLevel().MachineGunners;
  if (GunnerEnemiesSpawned >= info.NumOfPreSpawnEnemies + info.NumOfEnemies) return;
  InGunnerModule = true;
  // Set when the module opens, not when it ends; moduleEnded passes this flag to nextModuleAfter
  // when it asks what follows.
  IsMachineGunModuleDone = true;
  // Has to run before the vehicle placement below, which reads the totals this call may set to
  // zero.
  uncountUnplaceableVehicles();
  SlectedPoints.clear();
  FilteredPoints.clear();
  EnemySpawned.clear();
  if (const PointList* points = gunnerEnemyPoints()) SlectedPoints = *points;
  auto drawn =
      drawDistinctPoints(std::span<const Ref<Transform>>(SlectedPoints), info.NumOfPreSpawnEnemies);
  FilteredPoints.assign(drawn.begin(), drawn.end());
  // Counts the points really drawn, not the number asked for. If fewer were drawn, the difference
  // stays open and gunnerSoldierKilled can fill it with replacements.
  GunnerEnemiesSpawned = static_cast<int32_t>(FilteredPoints.size());
  SpawnEnemyAt(FilteredPoints, false, true);

  if (!StarterScript) return;
  const GunnerSetObjects& set = StarterScript->SelectedGunnerSpawningInfo;
  // A kind left out of the count (it can't be placed) isn't tried.
  if (TotalGunnerHumveeInThisLevel > 0)
    placeVehicles(info.NumOfPreSpawnHumvees, set.humveePoints, &EnemyWaveSystem::SpawnHumvee);
  if (TotalGunnerHelisInThisLevel > 0)
    placeVehicles(info.NumOfPreSpawnHelies, set.heliPoints, &EnemyWaveSystem::SpawnHeli);
  if (TotalGunnerTanksInThisLevel > 0)
    placeVehicles(info.NumOfPreSpawnTanks, set.tankPoints, &EnemyWaveSystem::SpawnTank);
}

// A vehicle kind with no template or no point in the chosen set can never be placed: it
// is not counted, so the module doesn't wait for it.
void EnemyWaveSystem::uncountUnplaceableVehicles() {
  // One empty list that outlives the call, so the lambda's reference parameter has something to
  // bind to when there is no starter.
  static const PointList none;
  const GunnerSetObjects* set = StarterScript ? &StarterScript->SelectedGunnerSpawningInfo : nullptr;
  auto check = [this](const std::string& prefab, const PointList& points, int32_t& stillToKill,
                      const char* kind) {
    if (stillToKill <= 0) return;
    // A template needs both a name and a prefab found under it; for the points, a single non-null
    // entry in the list is enough.
    const bool template_ = !prefab.empty() && runtime().findPrefab(prefab);
    const bool point = std::any_of(points.begin(), points.end(), [](const auto& p) { return bool(p); });
    if (template_ && point) return;
    log::warn("EnemyWaveSystem: {} {} can't be placed (no {}); the module doesn't wait for them",
              stillToKill, kind, template_ ? "point in the gunner set" : "template");
    // Zero serves both ends of the module: the opening skips this kind, and the end tests in
    // gunnerSoldierKilled and vehicleKilled see nothing left of it.
    stillToKill = 0;
  };
  check(Humvee, set ? set->humveePoints : none, TotalGunnerHumveeInThisLevel, "humvees");
  check(Heli, set ? set->heliPoints : none, TotalGunnerHelisInThisLevel, "helicopters");
  check(Tank, set ? set->tankPoints : none, TotalGunnerTanksInThisLevel, "tanks");
}

// The first at a random point, each further one at any point but that first one.
void EnemyWaveSystem::placeVehicles(int count, const PointList& points,
                                    void (EnemyWaveSystem::*spawn)(Ref<Transform>, int)) {
  if (count <= 0) return;
  // The index comes back empty for an empty list, so nothing is dereferenced when the set has no
  // points.
  auto first = Random::index(points.size());
  if (!first) {
    log::error("EnemyWaveSystem: {} vehicles to place and no point for them", count);
    return;
  }
  (this->*spawn)(points[*first], 0);
  if (points.size() < 2) {
    // With one point the redraw could never differ; the loader refuses such tables.
    if (count > 1) log::error("EnemyWaveSystem: {} vehicles need two points or more", count);
    return;
  }
  for (int k = 1; k < count; ++k) {
    // Starting from the first index makes the loop draw at least once, and it repeats until the
    // draw differs. With three points and first = 1, the later vehicles land on 0 or 2, and two of
    // them may share a point.
    std::size_t i = *first;
    while (i == *first) i = *Random::index(points.size());
    (this->*spawn)(points[i], 0);
  }
}

// Shared by the three vehicle kinds. The caller's counter comes in by reference and rises only
// when a vehicle was really placed, so a failed attempt uses up none of the total. With 1 placed
// at the start and 2 to follow, the total is 3 and a fourth call returns at the first test.
void EnemyWaveSystem::spawnVehicle(const std::string& prefab, Ref<Transform> point, int32_t& placed,
                                   int32_t total) {
  if (placed >= total || !point) return;
  GameObject* vehicle = place(prefab, point->position(), point->rotation());
  if (!vehicle) return;
  placed += 1;
  if (auto* health = vehicle->getComponentInChildren<EnemyVehicleHealth>(true))
    placedVehicles_.emplace_back(health);
  else
    log::warn("EnemyWaveSystem: \"{}\" has no vehicle health; its kill can't be reported", prefab);
}

// A kill report is ours when it comes from a vehicle this system placed: the one of the
// kind whose health has just run out. Anything else (a vehicle put down from the console
// or by the scene) was never counted, so it must not count down what is left to kill.
bool EnemyWaveSystem::takeVehicleReport(int kind) {
  // References to vehicles that are gone are dropped first, because the search below dereferences
  // every entry.
  std::erase_if(placedVehicles_, [](const Ref<EnemyVehicleHealth>& v) { return !v; });
  auto it = std::find_if(placedVehicles_.begin(), placedVehicles_.end(), [kind](const auto& v) {
    return static_cast<int>(v->Type) == kind && v->destroyed();
  });
  if (it == placedVehicles_.end()) {
    log::info("EnemyWaveSystem: a vehicle this mission never counted was destroyed; the count stands");
    return false;
  }
  // Taken off the list so that the same wreck can't answer for a second report.
  placedVehicles_.erase(it);
  return true;
}

void EnemyWaveSystem::SpawnHumvee(Ref<Transform> point, int) {
  const auto& g = currentLevel().MachineGunners;
  spawnVehicle(Humvee, point, HumveeesSpawned, g.NumOfHumvees + g.NumOfPreSpawnHumvees);
}

void EnemyWaveSystem::SpawnHeli(Ref<Transform> point, int) {
  const auto& g = currentLevel().MachineGunners;
  spawnVehicle(Heli, point, HelisSpawned, g.NumOfHelis + g.NumOfPreSpawnHelies);
}

void EnemyWaveSystem::SpawnTank(Ref<Transform> point, int) {
  const auto& g = currentLevel().MachineGunners;
  spawnVehicle(Tank, point, TanksSpawned, g.NumOfTanks + g.NumOfPreSpawnTanks);
}

// Lowers the count first, then decides between a replacement and the end. With 4 placed at the
// start, 6 to follow and 10 to kill, kills 1 to 6 each bring one replacement (placed goes from 4
// to 10), kills 7 to 9 bring none, and the tenth goes on to the end test.
void EnemyWaveSystem::gunnerSoldierKilled() {
  TotalGunnerEnemiesInThisLevel -= 1;
  const auto& g = currentLevel().MachineGunners;
  if (TotalGunnerEnemiesInThisLevel > 0) {
    if (GunnerEnemiesSpawned < g.NumOfEnemies + g.NumOfPreSpawnEnemies) {
      // A replacement fights on its own: it is not part of the batch the others order about.
      const PointList* points = gunnerEnemyPoints();
      auto point = points ? Random::pick(*points) : std::nullopt;
      // With no list, an empty list or a null point nobody is placed and the counter stays, so the
      // next kill tries again.
      if (point && *point) {
        GunnerEnemiesSpawned += 1;
        place(GunnerEnemy, (*point)->position(), Quat(1, 0, 0, 0));
      }
    }
    return;
  }
  InGunnerModule = false;
  // Soldiers and vehicles can run out in either order. If vehicles are left, the module stays open
  // here and the last vehicleKilled ends it.
  if (TotalGunnerTanksInThisLevel > 0 || TotalGunnerHumveeInThisLevel > 0 ||
      TotalGunnerHelisInThisLevel > 0)
    return;
  moduleEnded(WeaponTypes::Gunner);
}

// stillToKill refers to one of the three vehicle totals, so the end test below already sees it
// lowered.
void EnemyWaveSystem::vehicleKilled(int32_t& stillToKill, const PointList& points, int id,
                                    void (EnemyWaveSystem::*spawn)(Ref<Transform>, int)) {
  stillToKill -= 1;
  if (stillToKill > 0) {
    // The id is used as an index into the points, and one outside the list brings no replacement.
    // The spawn call is made whenever some are left to kill; spawnVehicle itself refuses once the
    // total has been placed.
    if (id >= 0 && id < static_cast<int>(points.size())) (this->*spawn)(points[id], id);
    return;
  }
  if (TotalGunnerHumveeInThisLevel <= 0 && TotalGunnerHelisInThisLevel <= 0 &&
      TotalGunnerTanksInThisLevel <= 0 && TotalGunnerEnemiesInThisLevel <= 0) {
    InGunnerModule = false;
    moduleEnded(WeaponTypes::Gunner);
  }
}

void EnemyWaveSystem::HumveeKilled(int PrId) {
  static const PointList none;
  // The report is matched before anything is counted, so one that belongs to no placed vehicle
  // changes neither the total nor the module.
  if (!takeVehicleReport(static_cast<int>(VehicleType::Humvee))) return;
  vehicleKilled(TotalGunnerHumveeInThisLevel,
                StarterScript ? StarterScript->SelectedGunnerSpawningInfo.humveePoints : none, PrId,
                &EnemyWaveSystem::SpawnHumvee);
}

void EnemyWaveSystem::HeliKilled(int PrId) {
  static const PointList none;
  if (!takeVehicleReport(static_cast<int>(VehicleType::Heli))) return;
  vehicleKilled(TotalGunnerHelisInThisLevel,
                StarterScript ? StarterScript->SelectedGunnerSpawningInfo.heliPoints : none, PrId,
                &EnemyWaveSystem::SpawnHeli);
}

void EnemyWaveSystem::TankKilled(int PrId) {
  static const PointList none;
  // Tank reports are matched against vehicles whose health has the kind EnemyCar.
  if (!takeVehicleReport(static_cast<int>(VehicleType::EnemyCar))) return;
  vehicleKilled(TotalGunnerTanksInThisLevel,
                StarterScript ? StarterScript->SelectedGunnerSpawningInfo.tankPoints : none, PrId,
                &EnemyWaveSystem::SpawnTank);
}

// --- between modules ---

void EnemyWaveSystem::moduleEnded(WeaponTypes module) {
  // Picks what follows from the done flags and the level's chances. The clip plays at once, while
  // the switch itself waits for the sequence.
  const CombinedGamePlayLevels& level = currentLevel();
  ModuleSwitch next = nextModuleAfter(
      module, {IsAssaulterModuleDone, IsSniperModuleDone, IsMachineGunModuleDone},
      {level.AssaultModuleChance, level.SniperModuleChance, level.MachineGunModuleChance});
  if (next.clip == SwitchClip::BeforeSniper) PlayBeforeSniperSound();
  if (next.clip == SwitchClip::BeforeGunner) PlayBeforeGunnerSound();
  // Raised before the sequence starts, since the sequence is what lowers it again after its wait.
  switchPending_ = true;
  startSequence(moduleEndSequence(next));
}

// Real time: the pause menu doesn't hold it up, nor does the bullet camera's slow motion.
Sequence EnemyWaveSystem::moduleEndSequence(ModuleSwitch next) {
  // The parameter is taken by value, so the coroutine keeps its own copy after moduleEnded has
  // returned.
  co_await RealSeconds(TimerDelay);
  switchPending_ = false;
  // No next module means the mission is over, and it is won.
  if (!next.next) {
    if (GameManagerScript) GameManagerScript->CallGameWon();
    co_return;
  }
  // Set before the panel is switched on, so the panel can already read where the mission is going.
  switchingTo_ = next.next;
  if (SwitcherPanel) SwitcherPanel->setActive(true);
  if (!StarterScript) co_return;
  switch (*next.next) {
    case WeaponTypes::Sniper:
      StarterScript->SpawnPlayerForSniper(false);
      break;
    case WeaponTypes::Assault:
      StarterScript->SpawnPlayerForAssault(false);
      break;
    case WeaponTypes::Gunner:
      StarterScript->SpawnPlayerForGunner(false);
      break;
  }
}

// Places one machine-gun wave per call, and only when TotalEnemiesSpawned is down to zero. With
// three waves, the first three such calls place waves 0, 1 and 2, and the fourth reports the win.
void EnemyWaveSystem::SpawnMachineGunEnemiesNew() {
  if (TotalEnemiesSpawned > 0) return;
  const LEVELS* level =
      GameManager::level_no >= 0 && GameManager::level_no < static_cast<int>(MyLevels.size())
          ? &MyLevels[GameManager::level_no]
          : nullptr;
  // A level number outside the table gives zero waves, so the test below returns before level is
  // dereferenced.
  int waves = level ? static_cast<int>(level->MachinGunWaves.size()) : 0;
  if (MachineGunWavesSpawned >= waves) {
    if (GameManagerScript) GameManagerScript->CallGameWon();
    return;
  }
  int count = level->MachinGunWaves[MachineGunWavesSpawned].NumOfEnemiesInWave;
  FilteredPoints.clear();
  EnemySpawned.clear();
  auto drawn = drawDistinctPoints(std::span<const Ref<Transform>>(GunnerEnemyPoints), count);
  FilteredPoints.assign(drawn.begin(), drawn.end());
  SpawnEnemyAt(FilteredPoints, false, false);
  // Has to follow the placement, because the order goes to the batch just put down.
  MakeEneiesAllowAttack();
  MachineGunWavesSpawned += 1;
  if (OwnAudio) OwnAudio->play();
}

// --- small services ---

void EnemyWaveSystem::playOne(const ClipList& clips) {
  if (!OwnAudio) return;
  // Two things are checked: the pick is empty for an empty list, and the picked entry may itself
  // be null.
  if (auto clip = Random::pick(clips); clip && *clip) OwnAudio->playOneShot(*clip);
}

void EnemyWaveSystem::PlayBeforeGunnerSound() {
  playOne(SoundsBeforeSwitchingToGunner);
}
void EnemyWaveSystem::PlayAfterGunnerSound() {
  playOne(SoundsAfterSwitchingToGunner);
}
void EnemyWaveSystem::PlayBeforeSniperSound() {
  playOne(SoundsBeforeSwitchingToSniper);
}
void EnemyWaveSystem::PlayAfterSniperSound() {
  playOne(SoundsAfterSwitchingToSniper);
}

// Swaps the zoom hint for the knife hint; either one is skipped when it isn't set.
void EnemyWaveSystem::ScopePressed() {
  if (StarterScript && StarterScript->ZoomTut) StarterScript->ZoomTut->setActive(false);
  if (KillWithKnifeTut) KillWithKnifeTut->setActive(true);
}

// Shake, blast effect and sound don't depend on each other, so a missing one leaves the rest
// working.
void EnemyWaveSystem::ExplosionEffect(float x, float y, float z) {
  if (Camera* main = Camera::main())
    if (auto* shake = main->getComponent<CameraShake>()) {
      // Enabled first, as the component may be switched off between blasts.
      shake->setEnabled(true);
      shake->shake();
    }
  if (WeaponEffectScript) WeaponEffectScript->explosionEffect(Vec3(x, y, z));
  if (ExploisionSource && ExploisionSound) ExploisionSource->playOneShot(ExploisionSound);
  // Sent by message after a delay, whichever of the effects above were there, so every blast leads
  // to AllowAirStrike.
  invoke(msg::level::AllowAirStrike, 4.5f);
}

void EnemyWaveSystem::AllowAirStrike() {
  if (InGameGuiScript) InGameGuiScript->airStrikeReady();
}

}  // namespace rl
