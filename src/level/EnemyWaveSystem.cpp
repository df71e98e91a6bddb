/*
 * Places the mission's enemies and decides, from each reported death, what comes next. OnEnable
 * picks the level record and its fire, and Start works out the totals still to be killed. Each
 * placement fills SlectedPoints with candidates, draws FilteredPoints from them, and leaves the
 * placed enemies in EnemySpawned. EnemyDiedNew then routes every kill by mode: combined levels run
 * assault, gunner and sniper modules, classic levels run waves and then a machine-gun stage, and a
 * team battle replaces the fallen until the score is reached. The calls that start or stop enemies
 * reach only those still listed in EnemySpawned.
 */
#include "level/EnemyWaveSystem.h"

#include "combat/CharacterDamage.h"
#include "level/game_starter.h"
#include "level/GameManager.h"
#include "level/LevelChoice.h"
#include "level/PointDraws.h"
#include "level/SoldierFire.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/NpcShooter.h"

#include <span>

namespace rl {
namespace {

// A missing point is measured as if it stood at the origin; if it gets through the band,
// SpawnEnemyAt skips it.
Vec3 positionOf(const Ref<Transform>& p) {
  return p ? p->position() : Vec3(0.0f);
}

// Gives null for an index outside the list, negative ones included, so callers can treat a missing
// wave or level as an ordinary case. The pointer is good only while the list is not resized.
template <class T>
const T* at(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

NpcAgent* agentOf(const Ref<GameObject>& enemy) {
  return enemy ? enemy->getComponent<NpcAgent>() : nullptr;
}

}  // namespace

// An index with no record gives the spare empty_ record, so callers can read the level without a
// check of their own.
CombinedGamePlayLevels& EnemyWaveSystem::currentLevel() {
  if (CurrentLevelSelected >= 0 &&
      CurrentLevelSelected < static_cast<int>(CombinedNewGamePlayLevels.size()))
    return CombinedNewGamePlayLevels[CurrentLevelSelected];
  return empty_;
}

// Start takes its totals from the record chosen here, so this has to run first.
void EnemyWaveSystem::OnEnable() {
  // The flag is static and would otherwise carry over from the mission before.
  GameManager::Golden_bullet = false;
  if (CombinedNewGamePlayLevels.empty())
    log::error("EnemyWaveSystem: no level records; no enemies will come");
  CurrentLevelSelected = chooseLevelRecord(GameManager::level_no, CombinedNewGamePlayLevels.size());
  // A table set on the component wins over the shipped one. The fire is worked out once here and
  // then applied to each soldier as he is placed.
  levelFire_ = (Difficulty ? *Difficulty : shippedDifficultyTable()).forLevel(GameManager::level_no);
  SniperCounts counts = countSniperEnemies(currentLevel());
  TotalSniperEnemiesInThisWave = counts.TotalSniperEnemiesInThisWave;
  TotalSniperEnemies = counts.TotalSniperEnemies;
  MachineGunInstantiated = false;
}

void EnemyWaveSystem::Start() {
  ModuleTotals totals = moduleTotals(currentLevel());
  TotalAssaulterEnemiesInThisLevel = totals.TotalAssaulterEnemiesInThisLevel;
  TotalGunnerEnemiesInThisLevel = totals.TotalGunnerEnemiesInThisLevel;
  TotalGunnerHumveeInThisLevel = totals.TotalGunnerHumveeInThisLevel;
  TotalGunnerHelisInThisLevel = totals.TotalGunnerHelisInThisLevel;
  TotalGunnerTanksInThisLevel = totals.TotalGunnerTanksInThisLevel;
  // A kind that can't be placed (no template, or no point for it in the chosen gunner
  // set) is not counted: no module may wait for a vehicle that will never come.
  const GunnerSetObjects* set = StarterScript ? &StarterScript->SelectedGunnerSpawningInfo : nullptr;
  // Only the first reason found is logged, and a total already at zero is passed over in silence.
  // Example: 2 tanks with a good template but no tank points are logged as "no point in the gunner
  // set" and the total becomes 0.
  auto uncountable = [&](const char* kind, const std::string& prefab, const PointList* points, int32_t& total) {
    if (total <= 0) return;
    const char* why = prefab.empty() || !runtime().findPrefab(prefab) ? "no template"
                      : !points || points->empty()                    ? "no point in the gunner set"
                                                                      : nullptr;
    if (!why) return;
    log::warn("EnemyWaveSystem: {} {}s left out of the count ({})", total, kind, why);
    total = 0;
  };
  uncountable("humvee", Humvee, set ? &set->humveePoints : nullptr, TotalGunnerHumveeInThisLevel);
  uncountable("helicopter", Heli, set ? &set->heliPoints : nullptr, TotalGunnerHelisInThisLevel);
  uncountable("tank", Tank, set ? &set->tankPoints : nullptr, TotalGunnerTanksInThisLevel);
}

// --- placement ---

GameObject* EnemyWaveSystem::place(const std::string& prefab, const Vec3& position,
                                   const Quat& rotation) {
  // The prefab is looked up by name at each placement. Null goes back when it is unknown, so
  // callers must check before they add to EnemySpawned.
  const Prefab* p = runtime().findPrefab(prefab);
  if (!p) {
    log::error("EnemyWaveSystem: no prefab \"{}\" to place", prefab);
    return nullptr;
  }
  GameObject& placed = runtime().instantiate(*p, position, rotation);
  applyLevelFire(placed);
  return &placed;
}

// A campaign soldier fights as hard as the level asks; a team battle keeps the soldiers'
// own fire (its sides are even).
void EnemyWaveSystem::applyLevelFire(GameObject& enemy) const {
  // Anything without an NpcAgent keeps its own settings too.
  if (GameManager::ModeNum != 0 || !enemy.getComponent<NpcAgent>()) return;
  NpcShooter* shooter = enemy.getComponent<NpcShooter>();
  // The shooter may sit on a child object rather than on the soldier himself.
  if (!shooter) shooter = enemy.getComponentInChildren<NpcShooter>();
  if (!shooter) return;
  applySoldierFire(levelFire_, *shooter);
  // The limit on how many fire at once belongs to the shared roster, not to one soldier. Each
  // placement writes it again from the same levelFire_.
  if (NpcRoster* roster = NpcRoster::find(runtime())) roster->maxFiring = maxFiringOf(levelFire_);
}

void EnemyWaveSystem::applyBand(const PointList& candidates, const Transform& reference,
                                int levelIndex) {
  // A level with no entry in a distance list gets 0 for that bound. Accepted points are added to
  // SlectedPoints, so callers clear the list first.
  const float* minD = at(MinDistEnemiesFromPlayer, levelIndex);
  const float* maxD = at(MaxDistEnemiesFromPlayer, levelIndex);
  auto accepted =
      pointsInDistanceBand(std::span<const Ref<Transform>>(candidates), reference.position(),
                           minD ? *minD : 0.0f, maxD ? *maxD : 0.0f, positionOf);
  SlectedPoints.insert(SlectedPoints.end(), accepted.begin(), accepted.end());
}

// Adds to FilteredPoints without clearing it, so a second draw in the same placement needs the
// list emptied first. Points are distinct, so two soldiers of one draw don't share a list entry.
void EnemyWaveSystem::drawFiltered(int count) {
  auto drawn = drawDistinctPoints(std::span<const Ref<Transform>>(SlectedPoints), count);
  if (drawn.empty())
    log::warn("EnemyWaveSystem: no point passed the distance band; nobody is placed");
  FilteredPoints.insert(FilteredPoints.end(), drawn.begin(), drawn.end());
}

void EnemyWaveSystem::SpawnEnemyAt(const PointList& points, bool IsSniper, bool IsGunner) {
  // Exactly one flag picks its own prefab; with neither set, or both, the ordinary soldier is
  // used.
  const std::string& prefab = IsSniper && !IsGunner   ? SniperEnemy
                              : IsGunner && !IsSniper ? GunnerEnemy
                                                      : EnemyToSpawn;
  for (const auto& point : points) {
    if (!point) continue;
    if (GameObject* enemy = place(prefab, point->position(), Quat(1, 0, 0, 0)))
      EnemySpawned.emplace_back(enemy);
  }
  // Set from the whole list, not added to: a classic wave of 6 soldiers sets 6, and its 2 snipers,
  // placed by a second call, make it 8. EnemyDiedNew counts it down.
  TotalEnemiesSpawned = static_cast<int32_t>(EnemySpawned.size());
}

// Unlike the wave placements, both sides take the facing of their points as well as the position.
void EnemyWaveSystem::SpawnTeamBattle(int soldiers, int snipers) {
  EnemySpawned.clear();
  if (!StarterScript) return;
  auto side = [this](const PointList& points, int count, const std::string& prefab) {
    for (const auto& point : drawDistinctPoints(std::span<const Ref<Transform>>(points), count))
      if (point)
        if (GameObject* enemy = place(prefab, point->position(), point->rotation()))
          EnemySpawned.emplace_back(enemy);
  };
  side(StarterScript->SpawningPointsEnemyTdm, soldiers, EnemyToSpawnTdm);
  side(StarterScript->SpawningPointsSniperEnemyTdm, snipers, SniperEnemy);
  TotalEnemiesSpawned = static_cast<int32_t>(EnemySpawned.size());
}

void EnemyWaveSystem::SpawnSniperEnemies_CombinedGamePlay() {
  InSniperModule = true;
  IsSniperModuleDone = true;
  // All three lists are working state shared by every placement; points left from the last one
  // would be drawn or filled again.
  SlectedPoints.clear();
  FilteredPoints.clear();
  EnemySpawned.clear();
  const SniperWaveInfo* wave = at(currentLevel().Snipers, WaveSpawned);
  if (!wave) {
    log::error("EnemyWaveSystem: level record {} has no sniper wave {}", CurrentLevelSelected,
               WaveSpawned);
    return;
  }
  TotalSniperEnemiesInThisWave = wave->NumOfEnemies;
  if (StarterScript) SlectedPoints = StarterScript->SelectedSniperSpawningInfo.enemyPoints;
  drawFiltered(wave->NumOfEnemies);
  // From here WaveSpawned is the index of the next sniper wave, which EnemyDiedNew relies on to
  // tell whether another one follows.
  WaveSpawned += 1;
  SpawnEnemyAt(FilteredPoints, true, false);
}

void EnemyWaveSystem::SpawnAssaulterEnemies_CombinedGamePlay(Ref<Transform> reference,
                                                             bool IsForfirstTime) {
  const AssaultWaveInfo& info = currentLevel().Assaulters;
  // Caps the soldiers the module places. With 4 pre-spawned and 10 more to come, 4 go in at once,
  // ten kills bring one each, and at 14 this returns before the lists are cleared.
  if (AssaultersEnemiesSpawned >= info.NumOfEnemies + info.NumOfPreSpawnEnemies) return;
  InAssaulterModule = true;
  IsAssaulterModuleDone = true;
  SlectedPoints.clear();
  FilteredPoints.clear();
  EnemySpawned.clear();
  if (!reference) {
    log::error("EnemyWaveSystem: assault placement without a reference point");
    return;
  }
  if (StarterScript)
    applyBand(StarterScript->SelectedAssaultersSpawningPoints, *reference, CurrentLevelSelected);
  // The first call places the whole opening group; later calls place one soldier at a random point
  // within the band.
  if (IsForfirstTime) {
    drawFiltered(info.NumOfPreSpawnEnemies);
  } else if (auto i = Random::index(SlectedPoints.size())) {
    FilteredPoints.push_back(SlectedPoints[*i]);
  }
  SpawnEnemyAt(FilteredPoints, false, false);
  // Counts soldiers really placed, so a call that found no point uses up none of the allowance.
  AssaultersEnemiesSpawned += static_cast<int32_t>(EnemySpawned.size());
}

void EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew(Ref<Transform> reference) {
  SlectedPoints.clear();
  FilteredPoints.clear();
  EnemySpawned.clear();
  // Classic levels are looked up by level_no itself, not by CurrentLevelSelected, which belongs to
  // the combined records. The distance band below uses the same index.
  const LEVELS* level = at(MyLevels, GameManager::level_no);
  const Waves* wave = level ? at(level->NumOfWaves, WaveSpawned) : nullptr;
  if (!wave || !reference || !StarterScript) {
    log::error("EnemyWaveSystem: no classic wave {} for level {}", WaveSpawned,
               GameManager::level_no);
    return;
  }
  applyBand(StarterScript->SpawningPoints, *reference, GameManager::level_no);
  drawFiltered(wave->NumOfEnemiesInWave);
  SpawnEnemyAt(FilteredPoints, false, false);
  if (StarterScript->SnipersAllowed && wave->NumOfSniperEnemies > 0) {
    // Sniper points skip the distance band. FilteredPoints is emptied because it still holds the
    // soldiers' points, which would otherwise receive snipers as well; EnemySpawned is kept so
    // that both groups form one wave.
    SlectedPoints = StarterScript->SniperSpawningPoints;
    FilteredPoints.clear();
    drawFiltered(wave->NumOfSniperEnemies);
    SpawnEnemyAt(FilteredPoints, true, false);
  }
  // The first wave waits for the tap to start.
  if (WaveSpawned > 0) MakeEneiesAllowAttack();
  // Raised only after the test above, which must still see 0 for the first wave.
  WaveSpawned += 1;
}

// --- death reports ---

void EnemyWaveSystem::EnemyDiedNew(bool isSniperEnemy) {
  // Outside combined play the order of the tests matters: once the machine-gun stage is on, its
  // waves take every kill, then a team battle replaces the man at once, and a classic campaign
  // waits until the whole wave is down.
  if (!IsCombinedGamePlay) {
    TotalEnemiesSpawned -= 1;
    GameManager::soldier_killed += 1;
    if (MachineGunInstantiated) {
      if (TotalEnemiesSpawned <= 0) SpawnMachineGunEnemiesNew();
    } else if (GameManager::ModeNum != 0) {
      killInTeamDeathmatch(isSniperEnemy);
    } else if (TotalEnemiesSpawned <= 0) {
      killInCampaignClassic();
    }
    return;
  }

  GameManager::soldier_killed += 1;
  if (InAssaulterModule) {
    TotalAssaulterEnemiesInThisLevel -= 1;
    // While soldiers remain to be killed, each death asks for a replacement near the player; the
    // cap in the spawn call decides whether one really comes.
    if (TotalAssaulterEnemiesInThisLevel > 0) {
      SpawnAssaulterEnemies_CombinedGamePlay(
          Player ? Ref<Transform>(Player->transform()) : Ref<Transform>(), false);
    } else {
      // Cleared before the module is reported as ended: this flag is tested first, so left on it
      // would claim the kills of the module that follows.
      InAssaulterModule = false;
      moduleEnded(WeaponTypes::Assault);
    }
  } else if (InGunnerModule) {
    gunnerSoldierKilled();
  } else if (InSniperModule) {
    // The wave's count decides when the next wave comes, the level's count when the last man is
    // left. With 5 in the level, the fourth kill leaves 1 and turns the golden bullet on.
    TotalSniperEnemiesInThisWave -= 1;
    TotalSniperEnemies -= 1;
    // One left: he goes down through the bullet camera.
    if (TotalSniperEnemies == 1) GameManager::Golden_bullet = true;
    if (TotalSniperEnemiesInThisWave > 0) return;
    // WaveSpawned was already raised when the wave came out: with two waves it is 1 after the
    // first, so the second follows, and 2 after the second, so the module ends.
    if (WaveSpawned < static_cast<int>(currentLevel().Snipers.size())) {
      SpawnSniperEnemies_CombinedGamePlay();
    } else {
      InSniperModule = false;
      moduleEnded(WeaponTypes::Sniper);
    }
  }
}

void EnemyWaveSystem::CompanionDiedTdm() {
  if (StarterScript) StarterScript->CompanionDiedTdm();
}

void EnemyWaveSystem::killInTeamDeathmatch(bool isSniperEnemy) {
  if (VocalAudio && DeadSound) VocalAudio->playOneShot(DeadSound);
  if (InGameGuiScript) InGameGuiScript->UpdateDeathCounts();
  if (GameManager::soldier_killed == 1 && VocalAudio && FirstPoint)
    VocalAudio->playOneShot(FirstPoint);
  // Tested before a replacement is placed, so the winning kill brings nobody new.
  if (GameManager::soldier_killed >= GameManager::EnemiesTdm) {
    if (GameManagerScript) GameManagerScript->CallGameWon();
    return;
  }
  if (!StarterScript) return;
  const PointList& points = isSniperEnemy ? StarterScript->SpawningPointsSniperEnemyTdm
                                          : StarterScript->SpawningPointsEnemyTdm;
  // The replacement is of the fallen man's kind and comes in at a random point of that kind's
  // list.
  auto point = Random::pick(points);
  if (!point || !*point) {
    log::warn("EnemyWaveSystem: no team-deathmatch point for a replacement");
    return;
  }
  GameObject* enemy =
      place(isSniperEnemy ? SniperEnemy : EnemyToSpawnTdm, (*point)->position(), Quat(1, 0, 0, 0));
  if (!enemy) return;
  if (NpcAgent* agent = enemy->getComponent<NpcAgent>()) {
    // The battle is already running, so the newcomer is let loose at once instead of waiting for
    // StartAllEnemies.
    agent->huntPlayer = true;
    agent->allowAttack = true;
  }
  // A fresh soldier comes in blinking and can't be hurt until the blink is over.
  if (!isSniperEnemy)
    if (auto* damage = enemy->getComponent<CharacterDamage>()) {
      damage->CanGetDamage = false;
      damage->CanBlink = true;
    }
  EnemySpawned.emplace_back(enemy);
}

void EnemyWaveSystem::killInCampaignClassic() {
  const LEVELS* level = at(MyLevels, GameManager::level_no);
  // WaveSpawned is the index of the next wave here, so the machine-gun stage begins only when the
  // level's list is used up or the level has none.
  if (level && WaveSpawned < static_cast<int>(level->NumOfWaves.size())) {
    CheckDistanceAndSpawnEnemyNew(Player ? Ref<Transform>(Player->transform()) : Ref<Transform>());
    return;
  }
  // From now on EnemyDiedNew sends kills to the machine-gun waves, so this method is not reached
  // again while the flag stays on.
  MachineGunInstantiated = true;
  if (StarterScript)
    if (auto i = Random::index(StarterScript->Gunners.size())) {
      // The chosen index is kept as well as used, so the same gunner entry can be found again
      // later.
      MachineGunSelectedNum = static_cast<int32_t>(*i);
      if (const auto& station = StarterScript->Gunners[*i].station)
        station->gameObject().setActive(true);
    }
  if (VocalSoundsForGunner && AfterLastAssault) VocalSoundsForGunner->playOneShot(AfterLastAssault);
}

// --- the latest batch ---

void EnemyWaveSystem::MakeEneiesAllowAttack() {
  // Entries that are gone or have no NpcAgent are skipped, here and in the other loops that use
  // agentOf.
  for (const auto& e : EnemySpawned)
    if (NpcAgent* a = agentOf(e)) a->allowAttack = true;
}

void EnemyWaveSystem::StartAllEnemies() {
  MakeEneiesAllowAttack();
}

void EnemyWaveSystem::StopAllEnemies() {
  for (const auto& e : EnemySpawned)
    if (NpcAgent* a = agentOf(e)) a->allowAttack = false;
}

// Switches the whole objects on or off, where StopAllEnemies only withholds the attack.
void EnemyWaveSystem::MakeAllEnemies(bool status) {
  for (const auto& e : EnemySpawned)
    if (e) e->setActive(status);
}

void EnemyWaveSystem::StartAllEnemiesHuntPlayer() {
  const std::size_t count = EnemySpawned.size();
  for (std::size_t k = 0; k < count; ++k)
    if (static_cast<float>(k) / static_cast<float>(count) < 0.5f)
      if (NpcAgent* a = agentOf(EnemySpawned[k])) a->huntPlayer = true;
}

// Builds a new list at each call, so the caller may change it without touching EnemySpawned.
EnemyList EnemyWaveSystem::GiveAttackingEnemies() const {
  EnemyList attacking;
  for (const auto& e : EnemySpawned)
    if (NpcAgent* a = agentOf(e); a && a->attacking()) attacking.push_back(e);
  return attacking;
}

// Goes further than StopAllEnemies: the agent and the shooter are both disabled, and the agent is
// told that the player died.
void EnemyWaveSystem::MakeEnemiesDisableAfterGameFail() {
  for (const auto& e : EnemySpawned) {
    NpcAgent* a = agentOf(e);
    if (!a) continue;
    a->setEnabled(false);
    if (NpcShooter* s = e->getComponent<NpcShooter>()) s->setEnabled(false);
    a->playerDied = true;
  }
}

}  // namespace rl
