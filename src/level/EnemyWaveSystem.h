#pragma once
// The mission's enemy waves: chooses the level record, puts soldiers at points chosen by
// distance and chance, keeps the latest batch so others can allow, stop, hunt or disable
// them, takes every soldier's death report and decides when a wave, a module or the
// mission is over. Besides the module-based flow it keeps the older classic wave flow and
// the kill rules of team deathmatch. Its object is tagged "wavesystem".
#include "combat/BattleReports.h"
#include "level/DifficultyTable.h"
#include "level/LevelTables.h"
#include "level/Messages.h"
#include "level/MissionScreen.h"
#include "level/ModuleSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;
class EnemyVehicleHealth;
class GameManager;
class GameObject;
class ImpactEffects;
class Transform;
class game_starter;

using PointList = std::vector<Ref<Transform>>;
using EnemyList = std::vector<Ref<GameObject>>;
using ClipList = std::vector<std::shared_ptr<AudioClip>>;

class EnemyWaveSystem : public Component, public BattleReports {
 public:
  // --- scene data ---
  std::string EnemyToSpawn = "soldier";  // templates are prefab names
  std::string SniperEnemy;
  std::string GunnerEnemy;
  std::string EnemyToSpawnTdm;
  std::string Humvee, Heli, Tank;
  Ref<game_starter> StarterScript;
  Ref<GameManager> GameManagerScript;
  InterfaceRef<MissionScreen> InGameGuiScript;
  Ref<GameObject> Player;
  Ref<AudioSource> VocalAudio;
  std::shared_ptr<AudioClip> DeadSound, FirstPoint;
  Ref<AudioSource> VocalSoundsForGunner;
  std::shared_ptr<AudioClip> AfterLastAssault;
  Ref<AudioSource> OwnAudio;  // the wave system's own source (switch clips, machine-gun waves)
  std::vector<CombinedGamePlayLevels> CombinedNewGamePlayLevels;
  std::vector<LEVELS> MyLevels;
  std::vector<float> MinDistEnemiesFromPlayer;
  std::vector<float> MaxDistEnemiesFromPlayer;
  // How the campaign's soldiers fight, by level; null: the game's own table.
  const DifficultyTable* Difficulty = nullptr;
  // The fire of this mission's level, put on every soldier placed in the campaign.
  const SoldierFire& levelFire() const { return levelFire_; }
  bool IsCombinedGamePlay = true;

  // --- working state ---
  int32_t CurrentLevelSelected = 1;
  PointList SlectedPoints;
  PointList FilteredPoints;
  EnemyList EnemySpawned;
  int32_t TotalEnemiesSpawned = 0;
  int32_t WaveSpawned = 0;
  int32_t AssaultersEnemiesSpawned = 0;
  int32_t TotalAssaulterEnemiesInThisLevel = 0;
  int32_t TotalSniperEnemiesInThisWave = 0;
  int32_t TotalSniperEnemies = 0;
  bool InAssaulterModule = false, InSniperModule = false, InGunnerModule = false;
  bool IsAssaulterModuleDone = false, IsSniperModuleDone = false, IsMachineGunModuleDone = false;
  bool MachineGunInstantiated = false;
  int32_t MachineGunSelectedNum = 0;

  // --- gunner module and module switching ---
  int32_t GunnerEnemiesSpawned = 0;
  int32_t HumveeesSpawned = 0, HelisSpawned = 0, TanksSpawned = 0;
  int32_t TotalGunnerEnemiesInThisLevel = 0, TotalGunnerHumveeInThisLevel = 0;
  int32_t TotalGunnerHelisInThisLevel = 0, TotalGunnerTanksInThisLevel = 0;
  float TimerDelay = 2.8f;  // real seconds between a module's end and what follows
  Ref<GameObject> SwitcherPanel;
  ClipList SoundsBeforeSwitchingToGunner, SoundsAfterSwitchingToGunner;
  ClipList SoundsBeforeSwitchingToSniper, SoundsAfterSwitchingToSniper;
  PointList GunnerEnemyPoints;
  int32_t MachineGunWavesSpawned = 0;
  Ref<GameObject> KillWithKnifeTut;
  Ref<ImpactEffects> WeaponEffectScript;
  Ref<AudioSource> ExploisionSource;
  std::shared_ptr<AudioClip> ExploisionSound;

  // The chosen level record (the first one when the table is empty).
  CombinedGamePlayLevels& currentLevel();

  // --- placement ---
  void SpawnSniperEnemies_CombinedGamePlay();
  // The team battle's opening: soldiers (EnemyToSpawnTdm) on distinct team-deathmatch
  // points and snipers on theirs, all of them in EnemySpawned.
  void SpawnTeamBattle(int soldiers, int snipers);
  void SpawnAssaulterEnemies_CombinedGamePlay(Ref<Transform> reference, bool IsForfirstTime);
  void CheckDistanceAndSpawnEnemyNew(Ref<Transform> reference);
  void SpawnEnemyAt(const PointList& points, bool IsSniper, bool IsGunner);
  void SpawnGunnerEnemies_CombinedGamePlay(bool IsForFirstTime);
  void SpawnHumvee(Ref<Transform> point, int PrId);
  void SpawnHeli(Ref<Transform> point, int PrId);
  void SpawnTank(Ref<Transform> point, int PrId);
  void SpawnMachineGunEnemiesNew();

  // --- reports ---
  void EnemyDiedNew(bool isSniperEnemy) override;
  void HumveeKilled(int PrId) override;
  void HeliKilled(int PrId) override;
  void TankKilled(int PrId) override;
  // Passed on to the level starter, which keeps the companions.
  void CompanionDiedTdm() override;

  // --- the latest batch ---
  void MakeEneiesAllowAttack();
  void StartAllEnemies();
  void StopAllEnemies();
  void MakeAllEnemies(bool status);
  void StartAllEnemiesHuntPlayer();
  EnemyList GiveAttackingEnemies() const;
  void MakeEnemiesDisableAfterGameFail();

  // --- small services ---
  void PlayBeforeGunnerSound();
  void PlayAfterGunnerSound();
  void PlayBeforeSniperSound();
  void PlayAfterSniperSound();
  void ScopePressed();
  void ExplosionEffect(float x, float y, float z) override;
  void AllowAirStrike();

  // A module-end sequence is waiting to start the next module or to win.
  bool switchPending() const { return switchPending_; }
  // The part of the mission the last module switch went on to (for the switcher panel).
  std::optional<WeaponTypes> switchingTo() const { return switchingTo_; }

  void OnEnable() override;
  void Start() override;

  RL_MESSAGES(EnemyWaveSystem, {msg::level::EnemyDiedNew, &EnemyWaveSystem::EnemyDiedNew},
              {msg::level::MakeEneiesAllowAttack, &EnemyWaveSystem::MakeEneiesAllowAttack},
              {msg::level::StartAllEnemies, &EnemyWaveSystem::StartAllEnemies},
              {msg::level::StopAllEnemies, &EnemyWaveSystem::StopAllEnemies},
              {msg::level::MakeAllEnemies, &EnemyWaveSystem::MakeAllEnemies},
              {msg::level::StartAllEnemiesHuntPlayer, &EnemyWaveSystem::StartAllEnemiesHuntPlayer},
              {msg::level::MakeEnemiesDisableAfterGameFail, &EnemyWaveSystem::MakeEnemiesDisableAfterGameFail},
              {msg::level::SpawnSniperEnemies_CombinedGamePlay, &EnemyWaveSystem::SpawnSniperEnemies_CombinedGamePlay},
              {msg::level::SpawnGunnerEnemies_CombinedGamePlay, &EnemyWaveSystem::SpawnGunnerEnemies_CombinedGamePlay},
              {msg::level::SpawnMachineGunEnemiesNew, &EnemyWaveSystem::SpawnMachineGunEnemiesNew},
              {msg::level::HumveeKilled, &EnemyWaveSystem::HumveeKilled},
              {msg::level::HeliKilled, &EnemyWaveSystem::HeliKilled},
              {msg::level::TankKilled, &EnemyWaveSystem::TankKilled},
              {msg::level::ScopePressed, &EnemyWaveSystem::ScopePressed},
              {msg::level::AllowAirStrike, &EnemyWaveSystem::AllowAirStrike},
              {msg::level::PlayBeforeGunnerSound, &EnemyWaveSystem::PlayBeforeGunnerSound},
              {msg::level::PlayAfterGunnerSound, &EnemyWaveSystem::PlayAfterGunnerSound},
              {msg::level::PlayBeforeSniperSound, &EnemyWaveSystem::PlayBeforeSniperSound},
              {msg::level::PlayAfterSniperSound, &EnemyWaveSystem::PlayAfterSniperSound})

 private:
  GameObject* place(const std::string& prefab, const Vec3& position, const Quat& rotation);
  void applyBand(const PointList& candidates, const Transform& reference, int levelIndex);
  void drawFiltered(int count);
  void killInTeamDeathmatch(bool isSniperEnemy);
  void killInCampaignClassic();
  void gunnerSoldierKilled();
  void vehicleKilled(int32_t& stillToKill, const PointList& points, int id,
                     void (EnemyWaveSystem::*spawn)(Ref<Transform>, int));
  void uncountUnplaceableVehicles();
  // Whether a kill report of this kind (a VehicleType) comes from a vehicle placed here.
  bool takeVehicleReport(int kind);
  void placeVehicles(int count, const PointList& points,
                     void (EnemyWaveSystem::*spawn)(Ref<Transform>, int));
  void spawnVehicle(const std::string& prefab, Ref<Transform> point, int32_t& placed,
                    int32_t total);
  void moduleEnded(WeaponTypes module);
  Sequence moduleEndSequence(ModuleSwitch next);
  void playOne(const ClipList& clips);
  const PointList* gunnerEnemyPoints() const;
  std::vector<Ref<EnemyVehicleHealth>> placedVehicles_;  // placed, not yet reported
  bool switchPending_ = false;
  std::optional<WeaponTypes> switchingTo_;
  SoldierFire levelFire_;
  void applyLevelFire(GameObject& enemy) const;
  CombinedGamePlayLevels empty_;
};

}  // namespace rl
