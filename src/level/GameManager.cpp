#include "level/GameManager.h"

#include "audio/Messages.h"
#include "hud/Messages.h"
#include "level/EnemyWaveSystem.h"
#include "level/Messages.h"
#include "level/game_starter.h"
#include "level/MissionScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerCamera.h"

#include <algorithm>

namespace rl {

MissionScreen* GameManager::gui() const {
  return getComponent<MissionScreen>();
}

void GameManager::Awake() {
  game_end_bool = false;
}

void GameManager::OnEnable() {
  SensitivityNew = 1.0f;
  GameEndedStopShooting = false;
  SoldiersKilledByPlayerTDM = soldier_killed = player_killed = 0;
}

void GameManager::Start() {
  SoldiersKilledByPlayerTDM = heli_destroyed = soldier_killed = player_killed = head_shot_count = 0;
  humvee_destroyed = 0;  // the result screen pays for this mission's humvees only
  once = is_game_ended_or_not = is_game_end = false;
}

void GameManager::CallGameWon() {
  // The GUI takes the first end it is told of and ignores the rest.
  if (MissionScreen* g = gui()) g->game_is_ended(true);
}

void GameManager::CallGameFail() {
  if (!MyPlayer) return;
  MyPlayer->lives -= 1;
  if (ModeNum == 1) {
    // Team deathmatch never ends on lives: the soldiers fight on against the companions
    // while the replay runs, and the respawn counts the side's deaths.
    AttackingEnemies.clear();
    if (PlayerCanvas) PlayerCanvas->setActive(false);
    time_Fac = 1.0f / frames;
  } else if (MyPlayer->lives <= 0) {
    if (WaveSystem) WaveSystem->StopAllEnemies();
    if (MissionScreen* g = gui()) g->game_is_ended(false);
    if (WaveSystem) WaveSystem->MakeEnemiesDisableAfterGameFail();
    return;
  } else {
    if (PlayerCanvas) PlayerCanvas->setActive(false);
    time_Fac = 1.0f / frames;
    if (WaveSystem) WaveSystem->StopAllEnemies();
  }

  if (WaveSystem) AttackingEnemies = WaveSystem->GiveAttackingEnemies();
  std::vector<Ref<GameObject>> live;
  for (const auto& e : AttackingEnemies)
    if (e) live.push_back(e);
  auto pick = Random::pick(live);
  if (!pick) {
    // Killed by something that is not a soldier on the list (a blast, a vehicle): there is
    // nobody to fly to, so the respawn starts at once.
    SelectedEnemy.reset();
    startRespawn();
    return;
  }
  SelectedEnemy = *pick;
  NpcAgent* agent = SelectedEnemy->getComponent<NpcAgent>();
  target = agent && agent->deathCamTarget ? agent->deathCamTarget
                                          : Ref<Transform>(SelectedEnemy->transform());
  Cam = MyPlayer->deathReplayCamera;
  MoveDeathReplayCam();
}

void GameManager::MoveDeathReplayCam() {
  if (!Cam || !SelectedEnemy) {
    startRespawn();
    return;
  }
  if (Starter && Starter->FpsPlayer)
    if (auto* view = Starter->FpsPlayer->getComponentInParent<PlayerCamera>())
      view->thirdPerson = true;
  Cam->setActive(true);
  if (MyPlayer && MyPlayer->deathCamStartPoint)
    Cam->transform().setPosition(MyPlayer->deathCamStartPoint->transform().position());
  Cam->transform().setParent(&SelectedEnemy->transform(), true);
  InitalPos = Cam->transform().position();
  DestPos = target ? target->position() : SelectedEnemy->transform().position();
  AllowMoveDeathCam = true;
  replaySteps_ = 0;
}

void GameManager::Update() {
  if (!AllowMoveDeathCam) return;
  if (!Cam) {
    AllowMoveDeathCam = false;
    startRespawn();
    return;
  }
  // A little slack: twenty steps of 0.05 add up to a hair over 1 in floats.
  if (time_Fac <= 1.0f + 1e-4f) {
    Cam->transform().setPosition(InitalPos +
                                 (DestPos - InitalPos) * std::clamp(time_Fac, 0.0f, 1.0f));
    time_Fac += 1.0f / frames;
    ++replaySteps_;
  } else {
    AllowMoveDeathCam = false;
    startRespawn();
    Cam->transform().setParent(nullptr, true);
  }
  if (SelectedEnemy) Cam->transform().lookAt(SelectedEnemy->transform().position() + Vec3(0, 2, 0));
  // The flight is over: the player's own view takes the screen back. The replay camera
  // sits above the main one, so left on it would freeze the picture on the soldier.
  if (!AllowMoveDeathCam) Cam->setActive(false);
}

void GameManager::startRespawn() {
  if (Cam) Cam->setActive(false);
  if (Starter && Starter->FpsPlayer)
    if (auto* view = Starter->FpsPlayer->getComponentInParent<PlayerCamera>())
      view->thirdPerson = false;
  if (Starter) Starter->RespawnPlayer();
}

void GameManager::game_won_called() {
  game_end_bool = true;
  is_game_status = true;
  call_game_end();
}

void GameManager::game_lost_called() {
  is_game_status = false;
  game_end_bool = true;
  call_game_end();
}

void GameManager::player_dead() {
  is_game_status = false;
  call_game_end();
}

void GameManager::call_game_end() {
  is_game_ended_or_not = true;
  if (game_end_called) return;
  game_end_called = true;
  invoke(msg::level::send_msg_for_game_end, 0.4f);
  if (GameObject* cues = runtime().findWithTag("interactive_sound"))
    cues->sendMessage(is_game_status ? msg::audio::play_mission_accomplished
                                     : msg::audio::play_generic_mission_fail);
}

void GameManager::send_msg_for_game_end() {
  gameObject().sendMessage(msg::hud::game_is_ended, is_game_status);
}

}  // namespace rl
