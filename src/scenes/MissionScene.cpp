#include "common/PlayerSettings.h"
#include "common/PrefKeys.h"
#include "common/Language_Changer_Manager.h"
#include "audio/AudioPause.h"
#include "audio/SettingsGovernedTree.h"
#include "scenes/MissionScene.h"


#include "ads/AdManager.h"
#include "ads/Analytics.h"
#include "audio/play_fx.h"
#include "combat/MakeCrossHairRed.h"
#include "combat/WeaponBehavior.h"
#include "combat/WeaponTableLoader.h"
#include "common/CampaignSettings.h"
#include "common/SavedProgress.h"
#include "audio/InterfaceClips.h"
#include "enemies/AirStrikeRoute.h"
#include "hud/EnemySpotter.h"
#include "hud/InGameGUI.h"
#include "hud/SubtitleBar.h"
#include "hud/envDark.h"
#include "hud/store_item_controller.h"
#include "hud/ScopeOverlay.h"
#include "level/CrowdCapacity.h"
#include "level/EnemyWaveSystem.h"
#include "level/game_starter.h"
#include "hud/LodoutHandler.h"
#include "hud/tutorial.h"
#include "scenes/LoadoutPanel.h"
#include "level/GameManager.h"
#include "level/EnvironmentLooks.h"
#include "level/MissionTerrain.h"
#include "level/GameTables.h"
#include "level/SharedGameTables.h"
#include "level/TeamBattleSoldier.h"
#include "platform/audio/AudioSource.h"
#include "platform/camrig/SmoothPath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/AimControl.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerCameraMover.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/fx/CameraShake.h"
#include "platform/fx/PainOverlay.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AirStrikePrefabs.h"
#include "scenes/BattlefieldScenery.h"
#include "scenes/GiftCrates.h"
#include "scenes/GunPostHud.h"
#include "scenes/BulletCameraRig.h"
#include "scenes/HeliPrefabs.h"
#include "scenes/HeliRoute.h"
#include "scenes/EnvironmentDresser.h"
#include "scenes/IntroFlight.h"
#include "scenes/MissionRadio.h"
#include "scenes/MissionHud.h"
#include "scenes/PromotionViews.h"
#include "ads/Custom_Interstitial.h"
#include "scenes/MissionMapBuilder.h"
#include "scenes/GunStations.h"
#include "scenes/MissionMapPoints.h"
#include "scenes/MissionSound.h"
#include "scenes/NavMeshBaker.h"
#include "scenes/PlayerWeapons.h"
#include "scenes/ScopeRifleFinish.h"
#include "scenes/SoldierPrefab.h"
#include "scenes/VehiclePrefabs.h"

#include <algorithm>
#include <string>

namespace rl {
namespace {

void registerRolePrefabs(Runtime& rt) {
  if (!rt.findPrefab(kSoldierPrefab)) registerSoldierPrefabs(rt);
  auto role = [&rt](const char* name, bool sniper) {
    if (rt.findPrefab(name)) return;
    rt.registerPrefab({name, [sniper](GameObject& root) {
                         buildSoldier(root, SoldierSide::Enemy);
                         if (auto* agent = root.getComponent<NpcAgent>()) agent->sniper = sniper;
                         // In a team battle they fight the player's companions as well.
                         if (GameManager::ModeNum == 1) root.addComponent<TeamBattleSoldier>();
                       }});
  };
  role(kSniperEnemyPrefab, true);
  role(kGunnerEnemyPrefab, false);
  role(kTdmEnemyPrefab, false);
  if (!rt.findPrefab(kCompanionPrefab))
    rt.registerPrefab({kCompanionPrefab, [](GameObject& root) {
                         buildSoldier(root, SoldierSide::Ally);
                         root.addComponent<TeamBattleSoldier>();
                       }});
  registerAirStrikePrefabs(rt);
  registerHeliPrefabs(rt);
  registerVehiclePrefabs(rt);
}

void fallback(Runtime& rt, const std::vector<std::string>& faults) {
  for (const auto& f : faults) log::error("mission: {}", f);
  log::error("mission: the mission tables did not load ({} faults); the mission can't be played",
             faults.size());
  lightMissionMap(rt);
  GameObject& cam = rt.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  GameObject& canvas = rt.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& message = rt.createObject("Message", &canvas.transform());
  message.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {1100, 200});
  Text& text = message.addComponent<Text>();
  text.text =
      "This mission could not be loaded.\n" + (faults.empty() ? std::string() : faults.front());
  text.fontSize = 28;
  text.alignment = TextAlign::Center;
  text.verticalAlignment = TextVerticalAlign::Middle;
  text.color = {1, 1, 1, 1};
}

screen::Words objectiveFor(const LevelTables& levels) {
  if (GameManager::ModeNum == 1)
    return {"Team deathmatch: the first side to {} kills wins", std::to_string(GameManager::EnemiesTdm)};
  int n = static_cast<int>(levels.CombinedNewGamePlayLevels.size());
  if (GameManager::level_no < 0 || GameManager::level_no >= n) return {"Eliminate every hostile", ""};
  int total = 0;
  for (const auto& w : levels.CombinedNewGamePlayLevels[GameManager::level_no].Snipers)
    total += w.NumOfEnemies;
  return {"Eliminate {} hostiles", std::to_string(total)};
}

// The replay camera and the point it starts from, behind and above the player's head.
void addDeathReplay(Runtime& rt, const PlayerRig& rig) {
  GameObject& cam = rt.createObject("DeathReplayCamera");
  Camera& c = cam.addComponent<Camera>();
  c.depth = 2;
  c.farClip = 900;
  cam.setActive(false);
  rig.body->deathReplayCamera = &cam;
  GameObject& start = rt.createObject("DeathCamStart", &rig.root->transform());
  start.transform().setLocalPosition({0.0f, 2.4f, -2.5f});
  rig.body->deathCamStartPoint = &start;
}

GameObject& cutScene(Runtime& rt, game_starter& starter) {
  GameObject& o = rt.createObject("CutScene");
  Camera& c = o.addComponent<Camera>();
  c.depth = 1;
  c.farClip = 900;
  SmoothPath& path = rt.createObject("IntroPath", &o.transform()).addComponent<SmoothPath>();
  IntroFlight& flight = o.addComponent<IntroFlight>();
  flight.starter = &starter;
  flight.path = &path;
  flight.duration = game_starter::kCutSceneSeconds;
  // The path object sits under the flying camera: keep it still in the world.
  path.transform().setParent(nullptr, true);
  o.setActive(false);
  return o;
}

// The med kits, air strikes and shields the player brings, and the warning that tells
// him when to use a med kit.
void addConsumables(Runtime& rt, const MissionHud& hud, InGameGUI& gui, const PlayerRig& rig) {
  GameObject& o = rt.createObject("StoreItemController");
  o.setTag(store_item_controller::kTag);
  store_item_controller& items = o.addComponent<store_item_controller>();
  items.player = rig.root;
  items.gui_script = &gui;
  items.jet = kAirStrikeJetPrefab;
  items.TutPanel = hud.medKitTutorial;
  items.MedicMessagePanel = hud.medicMessage;
  items.ShieldMessagePanel = hud.shieldMessage;
  // The aircraft comes in at the left edge of the view, 70 up and 220 ahead, and leaves
  // as far to the right: 400 units, the ten seconds it is in the sky.
  GameObject& route = rt.createObject("AirStrikeRoute");
  route.addComponent<AirStrikeRoute>().view = &rig.mainCamera->transform();
  GameObject& from = rt.createObject("HeliAirStrikeSpawnPos", &route.transform());
  from.transform().setLocalPosition({-200.0f, 70.0f, 220.0f});
  from.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  GameObject& to = rt.createObject("HeliAirStrikeDestPos", &route.transform());
  to.transform().setLocalPosition({200.0f, 70.0f, 220.0f});
  items.HeliAirStrikeSpawnPos = &from;
  items.HeliAirStrikeDestPos = &to;

  if (!hud.lowHealthEdge) return;
  GameObject& edge = *hud.lowHealthEdge;
  AudioSource& voice = edge.addComponent<AudioSource>(nullptr, false);
  voice.volume = 0.8f;
  AudioPause::govern(edge, false);
  envDark& warning = edge.addComponent<envDark>();
  warning.healthBar = hud.healthFill;
  warning.TutPanel = hud.medKitTutorial;
  warning.player = rig.body;
  warning.edges = hud.lowHealthBands;
  warning.Percent_75 = interfaceClip(InterfaceSound::Health75);
  warning.Percent_50 = interfaceClip(InterfaceSound::Health50);
  warning.Percent_25 = interfaceClip(InterfaceSound::Health25);
  warning.Percent_15 = interfaceClip(InterfaceSound::Heartbeat);
}


}  // namespace


// The HUD's cues of where the fight is, on the player: hits from a direction, the red of
// being hurt, the tick of a landed hit; the spotter picks out soldiers for the markers.
void wireCombatCues(Runtime& rt, const MissionHud& hud, PlayerBody& body, GameManager& manager) {
  body.damageIndicator = hud.damageIndicator;
  body.hitMarker = hud.hitMarker;
  body.hitMarkerTime = 0.3f;
  body.painOverlay = hud.bloodOverlay;
  body.onDamaged.push_back([pain = hud.painOverlay, &body](float damage) {
    // A tenth of the body's worth or more glows fully; a graze faintly.
    if (PainOverlay* p = pain.get())
      p->flash(0.35f + 0.65f * std::clamp(damage / std::max(body.maxHitPoints * 0.1f, 1.0f), 0.0f, 1.0f));
  });
  EnemySpotter& spotter = rt.createObject("EnemySpotter").addComponent<EnemySpotter>();
  spotter.hits = hud.damageIndicator;
  if (auto* binding = rt.findObjectOfType<MissionHudBinding>()) binding->manager = &manager;
}

void buildMissionScene(Runtime& rt, const std::filesystem::path& dataDir) {
  Language_Changer_Manager::ensure(rt);
  auto loaded = sharedGameTables(dataDir);
  if (!loaded->ok()) {
    fallback(rt, loaded->faults);
    return;
  }
  const GameTables& tables = *loaded->value;
  GameManager::level_no = playableLevel(GameManager::level_no);
  registerRolePrefabs(rt);
  AdManager::ensure(rt);  // the first scene makes it; a mission opened directly makes its own
  AnalyticsHandler::ensure(rt);
  rt.createObject("LevelStartAnalytics").addComponent<level_Start_analytics>();

  // Each place's light and colours; a fault in them is logged and that part looks plain.
  auto looks = std::make_shared<const EnvironmentLooks>(loadEnvironmentLooksOrFallback(dataDir / "environments.json"));
  buildMissionMap(rt, tables, looks->find(kMissionMapLook));
  MissionPointObjects points = buildMissionPoints(rt, tables.environments);
  // Each variant's light now; its scenery, kept clear of the points built above, once the
  // level starter has drawn it, so the mission builds only the place it is fought in.
  auto terrain = std::make_shared<const MissionTerrain>(tables.terrain);
  for (const EnvironmentObjects& env : points.environments)
    if (env.root) dressEnvironmentWhenShown(env.root->gameObject().name(), *env.root, terrain, looks);
  // The crowd holds the largest group of soldiers any level puts on its feet at once.
  rt.createObject("Navigation").addComponent<NavMeshBaker>().settings.maxAgents = crowdCapacityFor(tables.levels, tables.environments);
  rt.createObject("Roster").addComponent<NpcRoster>();

  bool tdm = GameManager::ModeNum == 1;
  screen::Words title = tdm ? screen::Words{"TEAM DEATHMATCH", ""}
                            : screen::Words{"LEVEL {}", std::to_string(GameManager::level_no)};
  WeaponTable weaponTable = loadWeaponTableOrFallback(dataDir / "weapons.json");
  MissionHud hud = buildMissionHud(rt, title, objectiveFor(tables.levels), tdm, [&weaponTable](int n) {
    const WeaponConfig* w = weaponTable.find(n);
    return w ? w->name : std::string();
  });

  PlayerRig rig = PlayerRig::build(
      rt, Vec3(0.0f), 0.0f,
      {PrefKeys::PlayerArmour.name, PrefKeys::PlayerSen.name, PrefKeys::sen_value.name,
       PrefKeys::InvertLook.name, PrefKeys::ScopeSen.name});
  // The player's field of view is the view's height: a wider window sees more at the sides.
  rig.mainCamera->fieldOfView = PlayerSettings::fieldOfView();
  rig.body->lives = kMissionLives;
  rig.mainCamera->farClip = 900.0f;
  // Every button of the mission sends its sound to the main camera.
  rig.mainCamera->gameObject().addComponent<play_fx>().useGeneratedClips();
  AudioPause::govern(rig.mainCamera->gameObject(), false);
  CameraShake& shake = rig.camera->addComponent<CameraShake>();
  ImpactEffects& effects = rt.createObject("ImpactEffects").addComponent<ImpactEffects>();
  effects.gameObject().addComponent<SettingsGovernedTree>();
  effects.explosionShake = &shake;
  // The player body's HUD is the controls part of the gameplay canvas: weapons bring it up as
  // they are raised, and it stays hidden with the canvas until the tap to start.
  rig.body->hudCanvas = hud.controls;
  rig.body->crosshairObject = hud.crosshair;
  addDeathReplay(rt, rig);

  PlayerWeapons weapons = buildPlayerWeapons(rt, rig, weaponTable, effects);
  for (WeaponBehavior* w : weapons.weapons)
    if (w) w->ammoReadoutObject = hud.ammoReadout;
  // The last sniper target goes down through the bullet camera.
  BulletCamera bulletCamera = buildBulletCamera(rt, dataDir, {hud.gamePlayCanvas, hud.controls});
  for (WeaponBehavior* w : weapons.weapons)
    if (w) bulletCamera.arm(*w);
  // The scope view sits under the HUD, so the fire and zoom buttons stay on top of it.
  ScopeOverlay& scope = buildScopeOverlay(rt, nullptr, 0);
  rig.body->scopePanel = &scope.gameObject();
  rig.body->zoomHudObject = hud.hintStripPlace;
  if (weapons.rack) dressScopeWithHeldRifle(scope, *weapons.rack);
  if (hud.zoomButton)
    if (auto* zoom = hud.zoomButton->getComponent<Button>())
      zoom->onClick.addListener([body = Ref<PlayerBody>(rig.body)] {
        if (body) body->toggleZoom();
      });

  // The backdrop of the start panel: the view from the post, before the player's eye is on.
  GameObject& backdrop = rt.createObject("StartViewCamera");
  Camera& backdropCamera = backdrop.addComponent<Camera>();
  backdropCamera.farClip = 900.0f;
  backdropCamera.depth = -1;
  StartPanelView& startView = hud.startPanel->addComponent<StartPanelView>();
  startView.view = &backdrop;
  startView.source = rig.mainCamera;

  // The wave system first: the starter reweights the record it chooses.
  GameObject& wavesObject = rt.createObject("WaveSystem");
  wavesObject.setTag("wavesystem");
  EnemyWaveSystem& waves = wavesObject.addComponent<EnemyWaveSystem>();
  waves.CombinedNewGamePlayLevels = tables.levels.CombinedNewGamePlayLevels;
  waves.MyLevels = tables.levels.MyLevels;
  waves.MinDistEnemiesFromPlayer = tables.levels.MinDistEnemiesFromPlayer;
  waves.MaxDistEnemiesFromPlayer = tables.levels.MaxDistEnemiesFromPlayer;
  // The team battle's kill rules and the older campaign waves are the classic flow's.
  waves.IsCombinedGamePlay = !tdm && !CampaignSettings::classicWaves;
  waves.EnemyToSpawn = kSoldierPrefab;
  waves.SniperEnemy = kSniperEnemyPrefab;
  waves.GunnerEnemy = kGunnerEnemyPrefab;
  waves.Heli = kEnemyHeliPrefab;
  waves.Humvee = kHumveePrefab;
  waves.Tank = kTankPrefab;
  waves.EnemyToSpawnTdm = kTdmEnemyPrefab;
  waves.Player = rig.root;
  waves.WeaponEffectScript = &effects;
  waves.VocalAudio = &wavesObject.addComponent<AudioSource>(nullptr, false);
  waves.OwnAudio = waves.VocalAudio;
  AudioPause::govern(wavesObject, false);
  waves.VocalSoundsForGunner = waves.VocalAudio;
  // The first zoom of the mission is the cue for the scope tutorial's next hint.
  if (weapons.aim)
    weapons.aim->onFirstZoom = [w = Ref<EnemyWaveSystem>(&waves)] {
      if (w) w->ScopePressed();
    };

  GameObject& guiObject = rt.createObject("InGameGUI");
  guiObject.setTag("ingamegui");
  InGameGUI& gui = guiObject.addComponent<InGameGUI>();
  bindMissionHud(rt, hud, gui, rig.body, weapons.rack, tdm);
  if (hud.inPlay) buildGunPostHud(rt, hud.inPlay->transform(), weapons.gunMount, weapons.rack);
  // The game's own interstitial over the mission's screens, and a banner under the pause menu.
  Custom_Interstitial& inHouse = buildInHouseInterstitial(rt, 40);
  inHouse.LevelStartPanel = hud.startPanel;
  inHouse.PausePanel = hud.pausePanel;
  inHouse.VictoryPanel = hud.successPanel;
  inHouse.FailPanel = hud.failPanel;
  if (hud.pausePanel) buildInHouseBanner(rt, *hud.pausePanel, BANNEROPTION::ShowBanner, BANNERTYPE::PauseBanner, 6);
  wireMissionOffers(hud.offers, weapons.rack, &waves);
  gui.WaveSystem = &waves;
  gui.Player = rig.root;
  gui.Weapons = rig.weapon;
  gui.VocalAudioSource = &guiObject.addComponent<AudioSource>(nullptr, false);
  AudioPause::govern(guiObject, false);
  gui.GoodJobClip = {missionJingle(MissionJingle::GoodJob)};
  gui.VictoryClip = missionJingle(MissionJingle::Victory);
  // With the player's eye gone after a win, the results stand over the view he had.
  StartPanelView& resultView = hud.successPanel->addComponent<StartPanelView>();
  resultView.view = &backdrop;
  resultView.source = rig.mainCamera;
  // ...and the backdrop is the main camera then, which hears the result buttons' sounds.
  resultView.standsInForMainCamera = true;
  backdrop.addComponent<play_fx>().useGeneratedClips();
  AudioPause::govern(backdrop, false);
  addConsumables(rt, hud, gui, rig);
  if (hud.controls) buildMissionGifts(rt, hud.controls->transform(), weapons.rack, points.sniper);
  // The crosshair turns red over an enemy and, with auto-shoot on, fires at him.
  MakeCrossHairRed& aid = rig.root->addComponent<MakeCrossHairRed>();
  aid.CrossHairImage = hud.crosshair;
  gui.AutoSHootScript = &aid;
  GameManager& manager = guiObject.addComponent<GameManager>();
  manager.WaveSystem = &waves;
  manager.PlayerCanvas = hud.controls;
  manager.MyPlayer = rig.body;
  rig.body->onDeath.push_back([m = Ref<GameManager>(&manager)] {
    if (m) m->CallGameFail();
  });
  wireCombatCues(rt, hud, *rig.body, manager);
  GameObject& commander = addCommander(rt);
  // The commander's line goes up to the top edge over the panels with buttons at the bottom.
  if (SubtitleBar* subtitles = rt.findObjectOfType<SubtitleBar>())
    subtitles->raisedOver = {hud.successPanel, hud.failPanel, hud.pausePanel};

  GameObject& starterObject = rt.createObject("GameStarter");
  game_starter& starter = starterObject.addComponent<game_starter>();
  for (const auto& env : points.environments)
    starter.Environments.emplace_back(env.root ? &env.root->gameObject() : nullptr);
  starter.EnvironmentsSPawningpoints = points.environments;
  addGunStations(rt, points.environments, waves);
  addBattlefieldScenery(rt, points, starter,
                        [terrain = tables.terrain](float x, float z) { return terrain.height(x, z); });
  starter.SpawningInfoAssault = points.assault;
  starter.SpawningInfoSniper = points.sniper;
  starter.SpawningInfoGunner = points.gunner;
  starter.WaveSystem = &waves;
  starter.ingameguiScript = &gui;
  starter.MovePLayerAndCameraScript = rig.mover;
  starter.PLayerWeaponScript = weapons.rack;
  for (WeaponBehavior* w : weapons.weapons) starter.WeaponsAvailable.emplace_back(w);
  starter.Player = rig.root;
  starter.FpsPlayer = rig.fpsPlayer;
  starter.start_panel = hud.startPanel;
  starter.ZoomButton = hud.zoomButton;
  starter.OwnAudio = &starterObject.addComponent<AudioSource>(nullptr, false);
  AudioPause::govern(starterObject, false);
  starter.PlayersTdm = kCompanionPrefab;
  starter.cut_scene = true;
  starter.CutScceneObj = &cutScene(rt, starter);
  starter.ThingsToOffOnCutScene = {hud.gamePlayCanvas};
  if (tdm && hud.uiCanvas) {
    std::vector<std::vector<int>> loadouts;
    for (const auto& set : hud.weaponSets) {
      loadouts.emplace_back();
      for (const auto& [button, number] : set.buttons) loadouts.back().push_back(number);
    }
    starter.LoadOutPanel = &buildLoadoutPanel(rt, hud.uiCanvas->transform(), loadouts, [&weaponTable](int n) {
      const WeaponConfig* w = weaponTable.find(n);
      return w ? w->name : std::string();
    }, gui, weapons.rack).gameObject();
  }
  // The old scope tutorial only marks itself done.
  rt.createObject("Tutorial").addComponent<tutorial>();
  manager.Starter = &starter;
  // The helicopters' route, kept for the post the player stands at.
  buildHeliRoute(rt.createObject("HeliRoute"), rig.root->transform(), &starter,
                 [terrain = tables.terrain](float x, float z) { return terrain.height(x, z); });
  waves.StarterScript = &starter;
  waves.GameManagerScript = &manager;
  waves.InGameGuiScript = &gui;
  wireMissionRadio(rt, waves, starter);

  addMissionCallsAndMusic(rt, commander, {&starter, &waves, &manager, rig.body, weapons.weapons});

  if (hud.tapToStart)
    hud.tapToStart->onClick.addListener([s = Ref<game_starter>(&starter)] {
      if (s) s->start_the_game();
    });
}

void registerMissionScene(Runtime& runtime) {
  registerRolePrefabs(runtime);
  runtime.registerScene(kMissionScene, [](Runtime& rt) { buildMissionScene(rt, dataDirectory()); });
}

}  // namespace rl
