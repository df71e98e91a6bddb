#pragma once
// The level starter: turns the menus' saved choices into a playable mission. It picks
// the environment variant and the spawn sets, places the player for the first module,
// shows the start panel and, at the tap to start, plays the intro cut scene once and then
// hands the mission to the wave system. It also places the player for later modules,
// brings him back after a death and replaces fallen companions in team deathmatch.
#include "common/StarterStatics.h"
#include "common/WeaponTypes.h"
#include "level/Messages.h"
#include "level/MissionScreen.h"
#include "level/SpawnPointObjects.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;
class EnemyWaveSystem;
class GameManager;
class GameObject;
class PlayerCameraMover;
class WeaponBehavior;
class WeaponRack;

class explose_after_Some_time;

using ObjectList = std::vector<Ref<GameObject>>;

class game_starter : public Component, public StarterStatics {
 public:
  // The cut scene waits this long (game time, at time scale 1.5) before the mission starts.
  static constexpr float kCutSceneSeconds = 27.0f;
  static constexpr float kCutSceneTimeScale = 1.5f;
  static constexpr float kEyeHeight = 1.355f;  // FpsPlayer above the player root
  // A campaign respawn point this near the module's post is one of its firing positions.
  static constexpr float kRespawnReach = 45.0f;
  // A team battle opens with this many on each side (the player makes one of his own).
  static constexpr int kTeamBattleSoldiers = 5;
  static constexpr int kTeamBattleSnipers = 2;
  static constexpr int kTeamBattleCompanions = 3;

  // --- level data ---
  ObjectList Environments;
  std::vector<EnvironmentObjects> EnvironmentsSPawningpoints;  // parallel to Environments
  std::vector<AssaultSetObjects> SpawningInfoAssault;
  std::vector<SniperSetObjects> SpawningInfoSniper;
  std::vector<GunnerSetObjects> SpawningInfoGunner;
  // The first environment's timed bombardment, started with play whichever environment was
  // chosen. It sits on an object of its own: the roots of environments not in play sleep.
  Ref<explose_after_Some_time> Bombardment;

  // --- selections ---
  int EnvironmentSelected = -1;
  PointObjects SpawningPoints;
  std::vector<GunStationObjects> Gunners;
  PointObjects SniperSpawningPoints;
  PointObjects SpawningPointsPlayersTdm;
  PointObjects SpawningPointsEnemyTdm;
  PointObjects SpawningPointsSniperEnemyTdm;
  bool SnipersAllowed = false;
  PointObjects SelectedAssaultersSpawningPoints;
  SniperSetObjects SelectedSniperSpawningInfo;
  GunnerSetObjects SelectedGunnerSpawningInfo;
  Ref<Transform> AssaulterPlayerSpawnedPoint;
  int PlayerSpawnedPoint = 0;

  // --- collaborators ---
  Ref<EnemyWaveSystem> WaveSystem;
  InterfaceRef<MissionScreen> ingameguiScript;
  Ref<GameObject> ads_obj;
  Ref<PlayerCameraMover> MovePLayerAndCameraScript;
  Ref<WeaponRack> PLayerWeaponScript;
  std::vector<Ref<WeaponBehavior>> WeaponsAvailable;  // by weapon number

  // --- player ---
  Ref<GameObject> Player;
  Ref<GameObject> FpsPlayer;
  std::string PlayersTdm = "soldier_ally";  // the companion prefab of team deathmatch

  // --- interface ---
  Ref<GameObject> start_panel, LoadOutPanel, GunnerLookTrackPad, ZoomButton, JoyStick,
      WeaponSwitchButton;
  Ref<GameObject> PauseButton, JumpButton, CrouchButton, TutorialMian, HudNavigationCanvas;
  Ref<GameObject> ZoomTut;  // the first-zoom hint
  ObjectList ThingsToOffOnSniperAndGunner;
  Ref<GameObject> OnTdmMode, OffOnTdmMode;

  // --- cut scene and sounds ---
  bool cut_scene = false;
  Ref<GameObject> CutScceneObj;
  ObjectList ThingsToOffOnCutScene;
  std::vector<std::shared_ptr<AudioClip>> StartingSounds;
  Ref<AudioSource> OwnAudio;

  bool once_called = false;

  void start_the_game();
  void DoTapToStartThings();
  void SpawnPlayerNewCombinedGamePlay();
  void SpawnPlayerForSniper(bool IsFirst);
  void SpawnPlayerForAssault(bool IsFirst);
  void SpawnPlayerForGunner(bool IsFirst);
  // The classic flow's gun station, walked into: the player takes its machine gun
  // (the saved gunner weapon) and the gun sits on the station's mount, facing its way.
  void manGunStation(const Transform& station);
  // Starts the respawn sequence (the game end manager calls it when the replay ends).
  void RespawnPlayer();
  void CompanionDiedTdm();
  void OnCanvas();
  void WeaponSitched();
  void env_effect();
  void show_ad_without_date_checker(int type);
  void show_ad_with_date_checker(int type);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  RL_MESSAGES(game_starter, {msg::level::start_the_game, &game_starter::start_the_game},
              {msg::level::DoTapToStartThings, &game_starter::DoTapToStartThings},
              {msg::level::SpawnPlayerForSniper, &game_starter::SpawnPlayerForSniper},
              {msg::level::SpawnPlayerForAssault, &game_starter::SpawnPlayerForAssault},
              {msg::level::SpawnPlayerForGunner, &game_starter::SpawnPlayerForGunner},
              {msg::level::RespawnPlayer, &game_starter::RespawnPlayer},
              {msg::level::CompanionDiedTdm, &game_starter::CompanionDiedTdm},
              {msg::level::OnCanvas, &game_starter::OnCanvas},
              {msg::level::WeaponSitched, &game_starter::WeaponSitched},
              {msg::level::env_effect, &game_starter::env_effect},
              {msg::level::show_ad_without_date_checker, &game_starter::show_ad_without_date_checker},
              {msg::level::show_ad_with_date_checker, &game_starter::show_ad_with_date_checker})

 private:
  Sequence respawnSequence();
  void chooseEnvironmentAndSets();
  void placeAtPost(const Ref<Transform>& point, const char* mode);
  // Keeps the player's feet where they were put (the view still turns), or frees them.
  void holdStill(bool held);
  void finishPlacement(bool showAssaultThings);
  // Brings up the weapon the module's saved key names; a value that names no weapon of
  // that module in the rack gives the module's default instead, with a warning.
  void switchWeapon(const char* key, WeaponTypes module, int fallback);
  bool isWeaponOf(int index, WeaponTypes module) const;
  void placeAtTeamBase();
  void placeCompanions(int count);
  std::optional<std::size_t> drawRespawnPoint(const PointObjects& points, bool nearThePost) const;
  int firstWeaponOf(WeaponTypes module) const;
  void markOwnedWeapons();
  GameManager* gameManager() const;
  void playOne(const std::vector<std::shared_ptr<AudioClip>>& clips);
  float mainCameraFov_ = 60.0f;
};

}  // namespace rl
