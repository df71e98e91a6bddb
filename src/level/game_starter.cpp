/*
 * Carries a mission from scene load into play and keeps the player in it until it ends. Awake
 * settles the module weights in the chosen level record; OnEnable draws the environment and spawn
 * sets and, by those weights, places the player; the tap then leads through start_the_game to
 * DoTapToStartThings, where the enemies spawn. For later modules the SpawnPlayerFor methods are
 * called with IsFirst false and spawn the enemies themselves. Placement and respawning share the
 * selections drawn in OnEnable, so the draw has to come first. In team deathmatch the deaths of
 * the player and of his companions run up one counter, which ends the battle at its limit.
 */
#include "level/game_starter.h"

#include "combat/GunMount.h"

#include "ads/AdManager.h"
#include "ads/BannerHandlerScript.h"
#include "combat/Bullet.h"
#include "combat/GunMount.h"
#include "combat/WeaponBehavior.h"
#include "common/CampaignSettings.h"
#include "common/LazyDefaults.h"
#include "common/PrefKeys.h"
#include "enemies/explose_after_Some_time.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/LevelChoice.h"
#include "level/Messages.h"
#include "level/PointDraws.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerCameraMover.h"
#include "platform/fpskit/PlayerMotor.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/fx/ShieldEffect.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"

#include <cmath>
#include <string_view>

namespace rl {
namespace {

// An unset reference is skipped, so callers can pass scene objects that a level may lack.
void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

void showAll(const ObjectList& list, bool on) {
  for (const auto& o : list) show(o, on);
}

// Which module opens the mission, by the weights of the chosen record; a tie for the
// greatest weight opens none.
enum class FirstModule { None, Assault, Sniper, Gunner };
// A module must beat both others strictly. Weights 0, 1, 0 give Sniper and 3, 1, 2 give Assault,
// while 2, 2, 1 passes none of the tests and gives None.
FirstModule firstModule(const CombinedGamePlayLevels& level) {
  float a = level.AssaultModuleChance, s = level.SniperModuleChance,
        g = level.MachineGunModuleChance;
  if (a > s && a > g) return FirstModule::Assault;
  if (a < s && s > g) return FirstModule::Sniper;
  if (a < g && s < g) return FirstModule::Gunner;
  return FirstModule::None;
}

}  // namespace

// The screen is held through an interface, so the search goes by the component behind it to the
// manager on the same object. The result is null without a screen or without a manager, and
// callers check for that.
GameManager* game_starter::gameManager() const {
  Component* gui = ingameguiScript.component();
  return gui ? gui->getComponent<GameManager>() : nullptr;
}

// The weights must be settled here before OnEnable places the player by them. A team battle takes
// the second branch even with mixed operations on, so its record also ends up with sniper weights;
// later steps test ModeNum to tell it apart.
void game_starter::Awake() {
  // A campaign mission is a sniper mission unless the player opted into mixed
  // operations: the record the wave system chose is reweighted so the sniper module
  // opens and is the only one played. A team battle has no modules.
  if (WaveSystem && CampaignSettings::mixedOperations() && GameManager::ModeNum == 0) {
    const CombinedGamePlayLevels& level = WaveSystem->currentLevel();
    log::info("game_starter: mixed operations; the record's weights stand (assault {}, sniper {}, gunner {})",
              level.AssaultModuleChance, level.SniperModuleChance, level.MachineGunModuleChance);
  } else if (WaveSystem) {
    // Held by reference, so the new weights land in the wave system's own record, where
    // firstModule reads them at placement and again at the tap.
    CombinedGamePlayLevels& level = WaveSystem->currentLevel();
    level.AssaultModuleChance = 0;
    level.SniperModuleChance = 1;
    level.MachineGunModuleChance = 0;
  } else {
    log::error("game_starter: no wave system; the mission can't start");
  }
  // Replaces the reference only when the tagged object is found; one set beforehand otherwise
  // stays.
  if (GameObject* ads = runtime().findWithTag(AdManager::kTag)) ads_obj = ads;
  if (ingameguiScript) show(ingameguiScript->inPlayCanvas(), false);
  if (start_panel && !start_panel->activeSelf()) start_panel->setActive(true);
}

// The order matters: the spawn sets are drawn before the player is placed from them, and the team
// base comes after the module placement because it overrides it.
void game_starter::OnEnable() {
  PreferenceStore::WriteBatch batch(prefs());
  // WeaponSitched returns early as long as this key is absent.
  prefs().setInt(PrefKeys::TutFirstLevel.name, 1);
  prefs().setInt(PrefKeys::TutSecondLevel.name, 1);
  chooseEnvironmentAndSets();
  // A golden bullet of the last mission (its scene torn down mid-flight) holds no more.
  Bullet::is_golden_bullet = false;
  LazyDefaults::weaponRackDefaults();
  SpawnPlayerNewCombinedGamePlay();
  // The module placement above has also run for a team battle, by the weights Awake wrote, so the
  // player is moved on from that post to his own base.
  if (GameManager::ModeNum == 1) placeAtTeamBase();
  markOwnedWeapons();
  heli_work_started = false;
}

void game_starter::Start() {
  // The first level opens without an advertisement.
  if (GameManager::level_no > 1)
    show_ad_without_date_checker(static_cast<int>(INTERSTITIALTYPE::LevelStartInterstitial));
  // Stays hidden behind the start panel until DoTapToStartThings shows it again.
  show(FpsPlayer, false);
}

// Only the list sizes go into the draw, and optional indexes come back. A choice that comes back
// empty leaves its members as they were, so EnvironmentSelected, for one, stays at -1.
void game_starter::chooseEnvironmentAndSets() {
  const EnvironmentChoice choice = chooseEnvironment({Environments.size(), SpawningInfoAssault.size(),
                                                      SpawningInfoSniper.size(), SpawningInfoGunner.size()});
  if (auto e = choice.environment) {
    EnvironmentSelected = static_cast<int>(*e);
    show(Environments[*e], true);
    if (Environments[*e]) log::info("game_starter: the mission plays in '{}'", Environments[*e]->name());
    // The point lists are matched to the environments by index and may be fewer. With four
    // environments and three lists, index 3 still shows its environment but takes the error
    // branch, and the point members keep their old contents.
    if (*e < EnvironmentsSPawningpoints.size()) {
      const EnvironmentObjects& env = EnvironmentsSPawningpoints[*e];
      SpawningPoints = env.spawningPoints;
      Gunners = env.gunners;
      SniperSpawningPoints = env.sniperSpawningPoints;
      SpawningPointsPlayersTdm = env.playerTdm;
      SpawningPointsEnemyTdm = env.enemyTdm;
      SpawningPointsSniperEnemyTdm = env.sniperEnemyTdm;
      SnipersAllowed = env.ifScniperAllowed;
    } else {
      log::error("game_starter: environment {} has no point lists", *e);
    }
  }
  if (auto a = choice.assaultSet)
    SelectedAssaultersSpawningPoints = SpawningInfoAssault[*a].enemyPoints;
  if (auto s = choice.sniperSet) {
    SelectedSniperSpawningInfo = SpawningInfoSniper[*s];
    // Has to be set before the player is placed, since placeAtPost hands the mover just the mode
    // and the point, not the set they came from.
    if (MovePLayerAndCameraScript) MovePLayerAndCameraScript->sniperSetIndex = static_cast<int>(*s);
  }
  if (auto g = choice.gunnerSet) {
    SelectedGunnerSpawningInfo = SpawningInfoGunner[*g];
    if (MovePLayerAndCameraScript) MovePLayerAndCameraScript->gunnerSetIndex = static_cast<int>(*g);
  }
}

// Passes true to the module's method, so just the player is placed. The enemies wait for
// DoTapToStartThings, which makes the same choice from the same record.
void game_starter::SpawnPlayerNewCombinedGamePlay() {
  if (!WaveSystem) return;
  switch (firstModule(WaveSystem->currentLevel())) {
    case FirstModule::Assault:
      show(GunnerLookTrackPad, false);
      show(ZoomButton, true);
      SpawnPlayerForAssault(true);
      break;
    case FirstModule::Sniper:
      show(GunnerLookTrackPad, false);
      show(ZoomButton, true);
      showAll(ThingsToOffOnSniperAndGunner, false);
      SpawnPlayerForSniper(true);
      break;
    case FirstModule::Gunner:
      show(GunnerLookTrackPad, true);
      show(ZoomButton, false);
      SpawnPlayerForGunner(true);
      break;
    case FirstModule::None:
      log::warn("game_starter: two modules share the greatest weight; no module opens");
      break;
  }
}

// Shared by the sniper and gunner posts. The mode is handed over even when the point is missing,
// but then the player's position, his hold and the gun mount stay untouched.
void game_starter::placeAtPost(const Ref<Transform>& point, const char* mode) {
  if (MovePLayerAndCameraScript) MovePLayerAndCameraScript->mode = mode;
  if (!point) {
    log::error("game_starter: the {} spawn set has no player point", mode);
    return;
  }
  if (Player) Player->transform().setPosition(point->position());
  // Comes before the mount is set below, which reads the mover's starting yaw.
  if (MovePLayerAndCameraScript) MovePLayerAndCameraScript->moveToPoint(*point);
  // The sniper keeps to his post, as on a phone, where that module has no stick to walk
  // with: keys that walk would only take him off it (and off a roof). The older waves
  // have him walk from it to the gun station, and the gun post lets him step off it.
  holdStill(std::string_view(mode) == "Sniper" && WaveSystem && WaveSystem->IsCombinedGamePlay);
  // Placing a sniper clears the mount, so a post set by an earlier gunner module does not carry
  // over to him.
  if (GunMount* mount = Player ? Player->getComponent<GunMount>() : nullptr) {
    // The machine gun's arc is centred where the view starts at the post.
    if (std::string_view(mode) == "Gunner" && MovePLayerAndCameraScript)
      mount->setPost(point->position(), MovePLayerAndCameraScript->startingYaw());
    else
      mount->clearPost();
  }
}

// The motor is stopped just on the change from free to held. A second call with true finds the
// flag already set and does not stop it again.
void game_starter::holdStill(bool held) {
  if (PlayerMotor* motor = Player ? Player->getComponent<PlayerMotor>() : nullptr) {
    if (held && !motor->heldStill) motor->stop();
    motor->heldStill = held;
  }
}

// The saved key is the number followed by the word, so weapon 3 is looked up as "3weapon".
// Counting starts at 1 because index 0 is no weapon a module can choose. Flags are only raised
// here, never cleared.
void game_starter::markOwnedWeapons() {
  for (std::size_t i = 1; i < WeaponsAvailable.size(); ++i)
    if (WeaponsAvailable[i] && prefs().has(std::to_string(i) + "weapon"))
      WeaponsAvailable[i]->haveWeapon = true;
}

// The rack and the weapon list are both indexed by weapon number, and each has its own bounds
// check because their lengths may differ. A rack of five slots admits indexes 1 to 4.
bool game_starter::isWeaponOf(int index, WeaponTypes module) const {
  if (!PLayerWeaponScript || index < 1) return false;
  const auto& rack = PLayerWeaponScript->inventory;
  if (index >= static_cast<int>(rack.size()) || !rack[index].weapon) return false;
  // Without the weapon list there is no class to check; the rack's weapon has to do.
  if (WeaponsAvailable.empty()) return true;
  // The class decides: a weapon that is in the rack but belongs to another module is refused.
  return index < static_cast<int>(WeaponsAvailable.size()) && WeaponsAvailable[index] &&
         WeaponsAvailable[index]->weaponClass == module;
}

// Returns 0 when the rack holds nothing for the module. That can't be mistaken for a find, as
// isWeaponOf refuses index 0.
int game_starter::firstWeaponOf(WeaponTypes module) const {
  if (!PLayerWeaponScript) return 0;
  for (int i = 1; i < static_cast<int>(PLayerWeaponScript->inventory.size()); ++i)
    if (isWeaponOf(i, module)) return i;
  return 0;
}

// Say the fallback is 3 and the saved number is 7. If 7 is of the module's class, it is selected;
// if it is of another class or not in the rack, a warning is logged and 3 is selected. The saved
// value itself is not rewritten.
void game_starter::switchWeapon(const char* key, WeaponTypes module, int fallback) {
  if (!PLayerWeaponScript) return;
  // The module's own default, or its first weapon where that default is none of its own.
  const int standard = isWeaponOf(fallback, module) ? fallback : firstWeaponOf(module);
  int index = standard;
  if (prefs().has(key)) {
    const int saved = prefs().getInt(key, fallback);
    if (isWeaponOf(saved, module))
      index = saved;
    else
      log::warn("game_starter: saved \"{}\" = {} is no weapon of this post; using weapon {}", key,
                saved, standard);
  }
  PLayerWeaponScript->selectWeapon(index);
}

// Puts the view back at eye height above the player root, whatever offset it had, and shows or
// hides the things that don't belong to a fixed post.
void game_starter::finishPlacement(bool showAssaultThings) {
  if (FpsPlayer) FpsPlayer->transform().setLocalPosition({0.0f, kEyeHeight, 0.0f});
  showAll(ThingsToOffOnSniperAndGunner, showAssaultThings);
}

// The player is moved to the post before his object is shown, so he does not appear at his old
// place first.
void game_starter::SpawnPlayerForSniper(bool IsFirst) {
  show(GunnerLookTrackPad, false);
  show(ZoomButton, true);
  placeAtPost(SelectedSniperSpawningInfo.player, "Sniper");
  show(Player, true);
  LazyDefaults::secondMyWeapon();
  switchWeapon(PrefKeys::Second_MyWeapon.name, WeaponTypes::Sniper, PrefKeys::Second_MyWeapon.first);
  finishPlacement(false);
  // The opening module's enemies wait for the tap. A later module has no tap, so they are spawned
  // here as soon as the player stands at his post.
  if (!IsFirst && WaveSystem) {
    WaveSystem->PlayAfterSniperSound();
    WaveSystem->SpawnSniperEnemies_CombinedGamePlay();
  }
}

// Does not go through placeAtPost, so it has to release by itself what an earlier sniper or gunner
// post left behind: the gun mount and the hold on the player's feet.
void game_starter::SpawnPlayerForAssault(bool IsFirst) {
  if (GunMount* mount = Player ? Player->getComponent<GunMount>() : nullptr) mount->clearPost();
  holdStill(false);
  show(GunnerLookTrackPad, false);
  show(ZoomButton, true);
  // Two checks in one: the pick gives nothing for an empty list, and the entry picked may itself
  // be unset.
  if (auto p = Random::pick(SelectedAssaultersSpawningPoints); p && *p) {
    if (Player) {
      Player->transform().setPosition((*p)->position());
      Player->transform().setRotation((*p)->rotation());
    }
    // Kept for later: the wave system gets this point when the assault enemies spawn, and campaign
    // respawns in this module are measured from it.
    AssaulterPlayerSpawnedPoint = *p;
  } else {
    log::error("game_starter: the assault spawn set has no points");
  }
  if (FpsPlayer) FpsPlayer->transform().setLocalPosition({0.0f, kEyeHeight, 0.0f});
  show(Player, true);
  switchWeapon(PrefKeys::MyWeapon.name, WeaponTypes::Assault, PrefKeys::MyWeapon.first);
  showAll(ThingsToOffOnSniperAndGunner, true);
  if (!IsFirst && WaveSystem)
    WaveSystem->SpawnAssaulterEnemies_CombinedGamePlay(AssaulterPlayerSpawnedPoint, true);
}

// The look pad takes the place of the zoom button, the reverse of the other two modules.
// placeAtPost also sets the gun mount here, because of the mode passed to it.
void game_starter::SpawnPlayerForGunner(bool IsFirst) {
  show(GunnerLookTrackPad, true);
  show(ZoomButton, false);
  placeAtPost(SelectedGunnerSpawningInfo.player, "Gunner");
  show(Player, true);
  LazyDefaults::gunnerMyWeapon();
  switchWeapon(PrefKeys::Gunner_MyWeapon.name, WeaponTypes::Gunner, PrefKeys::Gunner_MyWeapon.first);
  finishPlacement(false);
  if (!IsFirst && WaveSystem) {
    WaveSystem->PlayAfterGunnerSound();
    WaveSystem->SpawnGunnerEnemies_CombinedGamePlay(true);
  }
}

// The player is not moved, since he has walked up to the station; just his weapon and the mount
// change.
void game_starter::manGunStation(const Transform& station) {
  LazyDefaults::gunnerMyWeapon();
  switchWeapon(PrefKeys::Gunner_MyWeapon.name, WeaponTypes::Gunner, PrefKeys::Gunner_MyWeapon.first);
  if (GunMount* mount = Player ? Player->getComponent<GunMount>() : nullptr) {
    const Vec3 facing = station.forward();
    // The yaw comes from the forward vector, x before z: facing (0, 0, 1) gives 0 degrees and (1,
    // 0, 0) gives 90.
    mount->setPost(station.position(), glm::degrees(std::atan2(facing.x, facing.z)));
  }
}

void game_starter::start_the_game() {
  // A second tap does nothing, even while the cut scene is still running, since the flag is set as
  // soon as the first call has chosen its path.
  if (once_called) return;
  Time& time = runtime().time();
  // The cut scene plays when the level has it switched on and the key is not yet saved. A level
  // without one does not write the key, so a later level can still show it.
  if (prefs().has(PrefKeys::CutScenePlayed.name) || !cut_scene) {
    time.setTimeScale(1.0f);
    DoTapToStartThings();
  } else {
    time.setTimeScale(kCutSceneTimeScale);
    showAll(ThingsToOffOnCutScene, false);
    prefs().setInt(PrefKeys::CutScenePlayed.name, 1);
    show(CutScceneObj, true);
    if (Camera* main = Camera::main()) {
      // Saved before the view is shut, because DoTapToStartThings restores it from here. Without a
      // main camera the member keeps its default of 60.
      mainCameraFov_ = main->fieldOfView;
      main->fieldOfView = 0.0f;
    }
    // The delay counts game time: 27 seconds at time scale 1.5 pass in 18 real seconds.
    invoke(msg::level::DoTapToStartThings, kCutSceneSeconds);
  }
  once_called = true;
  // The start panel's banner check ends with the tap.
  if (start_panel)
    if (auto* handler = start_panel->getComponent<BannerHandlerScript>()) handler->CanDoCHeck = false;
  show(start_panel, false);
  playOne(StartingSounds);
  heli_work_started = true;
}

// Reached straight from the tap or by the delayed message after the cut scene, so it must undo the
// cut scene's changes and also work when there were none. The enemies are spawned first, then the
// player's view is shown, and then they are allowed to attack.
void game_starter::DoTapToStartThings() {
  if (Bombardment) Bombardment->start_explode();
  // Needed on the delayed path, which arrives here still at the cut scene's faster time scale.
  runtime().time().setTimeScale(1.0f);
  log::info("game_starter: level {} starts at {:.1f} s of game time", GameManager::level_no, runtime().time().time());
  show(CutScceneObj, false);
  // The cut scene shut the main camera's view; open it again for play.
  if (FpsPlayer)
    if (Camera* main = FpsPlayer->getComponentInChildren<Camera>(true);
        main && main->fieldOfView <= 0.0f)
      main->fieldOfView = mainCameraFov_;
  // Tested before the modules, because a team battle's record carries sniper weights too and would
  // otherwise open the sniper module.
  if (WaveSystem && GameManager::ModeNum == 1) {
    // A team battle is no module: the two sides take the field.
    WaveSystem->SpawnTeamBattle(kTeamBattleSoldiers, kTeamBattleSnipers);
    placeCompanions(kTeamBattleCompanions);
  } else if (WaveSystem) {
    // No random draw is involved, so with the record unchanged this picks the module the player
    // was placed for.
    switch (firstModule(WaveSystem->currentLevel())) {
      case FirstModule::Assault:
        WaveSystem->SpawnAssaulterEnemies_CombinedGamePlay(AssaulterPlayerSpawnedPoint, true);
        break;
      case FirstModule::Sniper:
        WaveSystem->SpawnSniperEnemies_CombinedGamePlay();
        break;
      case FirstModule::Gunner:
        WaveSystem->SpawnGunnerEnemies_CombinedGamePlay(true);
        break;
      case FirstModule::None:
        break;
    }
  }
  if (ingameguiScript) show(ingameguiScript->inPlayCanvas(), true);
  show(FpsPlayer, true);
  if (WaveSystem) WaveSystem->MakeEneiesAllowAttack();
  bool tdm = GameManager::ModeNum == 1;
  if (tdm && WaveSystem) WaveSystem->StartAllEnemiesHuntPlayer();
  show(HudNavigationCanvas, !tdm);
  show(LoadOutPanel, tdm);
  show(OnTdmMode, tdm);
  show(OffOnTdmMode, !tdm);
  showAll(ThingsToOffOnCutScene, true);
}

// The respawn contains a wait, so it runs as a sequence.
void game_starter::RespawnPlayer() {
  startSequence("RespawnPlayer", respawnSequence());
}

// Counts the death, waits, moves the player, then revives him. In team deathmatch the death that
// reaches the limit ends the battle instead, before any wait.
Sequence game_starter::respawnSequence() {
  GameManager::player_killed += 1;
  bool tdm = GameManager::ModeNum == 1;
  if (tdm) {
    if (WaveSystem && WaveSystem->VocalAudio && WaveSystem->DeadSound)
      WaveSystem->VocalAudio->playOneShot(WaveSystem->DeadSound);
    // The counter also holds the companions' deaths. With a limit of 20, nineteen deaths still
    // bring the player back and the twentieth loses the battle.
    if (GameManager::player_killed >= GameManager::EnemiesTdm) {
      if (WaveSystem) WaveSystem->StopAllEnemies();
      if (ingameguiScript) ingameguiScript->game_is_ended(false);
      if (WaveSystem) WaveSystem->MakeAllEnemies(false);
      co_return;
    }
    if (ingameguiScript) ingameguiScript->UpdateDeathCounts();
  }
  // The module flags are read after this wait, so the module running when the player comes back
  // decides his place, not the one he fell in if it has changed.
  co_await Seconds(2.0);

  const PointObjects& points = tdm ? SpawningPointsPlayersTdm : SpawningPoints;
  // A sniper comes back at his own post: the soldiers of the module were laid out round
  // it, so he is in the same fight as before he fell. (Back on a firing position behind
  // the crest, further off and half covered, he drew a fraction of the fire: a careless
  // player's later lives lasted twice and three times his first.)
  // The gunner likewise comes back on his gun: off its mount he would hold a machine gun
  // in his hands with no arc to hold it.
  if (!tdm && WaveSystem && WaveSystem->InSniperModule && SelectedSniperSpawningInfo.player) {
    if (Player) Player->transform().setPosition(SelectedSniperSpawningInfo.player->position());
  } else if (!tdm && WaveSystem && WaveSystem->InGunnerModule && SelectedGunnerSpawningInfo.player) {
    if (Player) Player->transform().setPosition(SelectedGunnerSpawningInfo.player->position());
  } else if (auto i = drawRespawnPoint(points, !tdm); i && points[*i]) {
    if (Player) Player->transform().setPosition(points[*i]->position());
    PlayerSpawnedPoint = static_cast<int>(*i);
  } else {
    log::warn("game_starter: no respawn point; the player comes back where he fell");
  }
  if (FpsPlayer) FpsPlayer->transform().setLocalPosition({0.0f, kEyeHeight, 0.0f});
  PlayerBody* body = Player ? Player->getComponent<PlayerBody>() : nullptr;
  if (body) body->reinitialise();
  if (Player)
    if (auto* look = Player->getComponent<LookControl>()) look->setEnabled(true);
  // Selects the weapon he already had; the saved module weapon is not looked up again.
  if (PLayerWeaponScript) PLayerWeaponScript->selectWeapon(PLayerWeaponScript->currentWeapon);
  if (WaveSystem) WaveSystem->MakeEneiesAllowAttack();
  GameManager* manager = gameManager();
  if (!tdm) {
    if (manager) show(manager->PlayerCanvas, true);
  } else {
    if (body) show(body->crosshairObject, false);
    // The load-out panel comes up at once, while the crosshair and the canvas wait for OnCanvas.
    // Together with the wait above, that is about five seconds of game time after the death.
    invoke(msg::level::OnCanvas, 3.0f);
    show(LoadOutPanel, true);
  }
}

// In the campaign the player comes back at one of the firing positions round the post of
// the module he fell in (the environment's points within reach of it), so he is back in
// the same fight; where none is near, any point of the list.
std::optional<std::size_t> game_starter::drawRespawnPoint(const PointObjects& points,
                                                          bool nearThePost) const {
  // Stays unset in a team battle and when no module is running, and the draw then covers the whole
  // list.
  Ref<Transform> post;
  if (nearThePost && WaveSystem) {
    if (WaveSystem->InSniperModule) post = SelectedSniperSpawningInfo.player;
    else if (WaveSystem->InGunnerModule) post = SelectedGunnerSpawningInfo.player;
    else if (WaveSystem->InAssaulterModule) post = AssaulterPlayerSpawnedPoint;
  }
  if (post) {
    std::vector<std::size_t> near;
    // With the reach of 45, points at distances 10, 60 and 45 from the post leave indexes 0 and 2
    // to draw from. Unset points are skipped.
    for (std::size_t i = 0; i < points.size(); ++i)
      if (points[i] && glm::distance(points[i]->position(), post->position()) <= kRespawnReach)
        near.push_back(i);
    // The draw is over positions in the short list, so it is turned back into an index of points,
    // which the caller needs. If nothing is near, there is no draw and the whole list is used.
    if (auto k = Random::index(near.size())) return near[*k];
  }
  // This draw does not skip unset points, so the caller checks the entry before using it.
  return Random::index(points.size());
}

void game_starter::OnCanvas() {
  if (GameManager* manager = gameManager()) show(manager->PlayerCanvas, true);
  if (Player)
    if (auto* body = Player->getComponent<PlayerBody>()) show(body->crosshairObject, true);
}

// The player's side starts at its own base, facing the field, the rifle he was given.
void game_starter::placeAtTeamBase() {
  // An empty list or an unset point ends the method with the player left where he was.
  auto i = Random::index(SpawningPointsPlayersTdm.size());
  if (!i || !SpawningPointsPlayersTdm[*i]) return;
  const Transform& point = *SpawningPointsPlayersTdm[*i];
  // The module placement before this may have held him at a sniper post, and in a team battle he
  // has to walk.
  holdStill(false);
  if (Player) Player->transform().setPosition(point.position());
  // placeCompanions reads this to leave the player's own point out.
  PlayerSpawnedPoint = static_cast<int>(*i);
  // Just the point's yaw is used; the pitch starts at 0, so a tilted point does not tilt the view.
  if (Player)
    if (auto* look = Player->getComponent<LookControl>())
      look->setStartingAngles(quatToEuler(point.rotation()).y, 0.0f);
}

void game_starter::placeCompanions(int count) {
  const Prefab* companion = runtime().findPrefab(PlayersTdm);
  if (!companion) return;
  // Not on the player's own point.
  PointObjects free;
  // With six points and the player on index 2, five remain. The comparison is by index, so it
  // relies on PlayerSpawnedPoint having been set from this same list.
  for (std::size_t i = 0; i < SpawningPointsPlayersTdm.size(); ++i)
    if (static_cast<int>(i) != PlayerSpawnedPoint && SpawningPointsPlayersTdm[i])
      free.push_back(SpawningPointsPlayersTdm[i]);
  // The points are drawn without repeats, so no two companions start on the same spot.
  for (const auto& p : drawDistinctPoints(std::span<const Ref<Transform>>(free), count))
    if (p) runtime().instantiate(*companion, p->position(), p->rotation());
}

// Adds to the same counter as the player's own deaths. Below the limit a new companion is created
// straight away, with no wait; at the limit the battle is lost.
void game_starter::CompanionDiedTdm() {
  GameManager::player_killed += 1;
  if (ingameguiScript) ingameguiScript->UpdateDeathCounts();
  if (WaveSystem && WaveSystem->VocalAudio && WaveSystem->DeadSound)
    WaveSystem->VocalAudio->playOneShot(WaveSystem->DeadSound);
  if (GameManager::player_killed < GameManager::EnemiesTdm) {
    const Prefab* companion = runtime().findPrefab(PlayersTdm);
    // Drawn from the full list, unlike the opening placement, which leaves out the player's point.
    auto p = Random::pick(SpawningPointsPlayersTdm);
    if (companion && p && *p) runtime().instantiate(*companion, (*p)->position(), (*p)->rotation());
  } else {
    if (WaveSystem) WaveSystem->StopAllEnemies();
    if (ingameguiScript) ingameguiScript->game_is_ended(false);
  }
}

void game_starter::WeaponSitched() {
  if (!prefs().has(PrefKeys::TutFirstLevel.name)) return;
  // The list holds addresses, so the references are not copied just to be walked through.
  for (const auto* o :
       {&JoyStick, &WeaponSwitchButton, &PauseButton, &ZoomButton, &JumpButton, &CrouchButton})
    show(*o, true);
  show(TutorialMian, false);
}

void game_starter::env_effect() {
  for (ShieldEffect* shield : runtime().findObjectsOfType<ShieldEffect>())
    shield->toggleShieldActive();
}

// Takes a plain number because it is also called by message; it has to be one of the
// INTERSTITIALTYPE values. Without an ad object nothing is shown.
void game_starter::show_ad_without_date_checker(int type) {
  if (!ads_obj) return;
  if (auto* ads = ads_obj->getComponent<AdManager>())
    ads->ShowInterstitial(static_cast<INTERSTITIALTYPE>(type), false);
}

// Differs from the method above just in the last argument, which asks for the date check.
void game_starter::show_ad_with_date_checker(int type) {
  if (!ads_obj) return;
  if (auto* ads = ads_obj->getComponent<AdManager>())
    ads->ShowInterstitial(static_cast<INTERSTITIALTYPE>(type), true);
}

// An empty list plays nothing, and neither does an unset entry if that is the one picked.
void game_starter::playOne(const std::vector<std::shared_ptr<AudioClip>>& clips) {
  if (!OwnAudio) return;
  if (auto clip = Random::pick(clips); clip && *clip) OwnAudio->playOneShot(*clip);
}

}  // namespace rl
