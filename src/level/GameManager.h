#pragma once
// The game end manager: the mission statics (common/MissionStatics.h, inherited so
// GameManager::level_no names them), the turn of a won or lost mission into the
// GUI's result sequence, and the death replay — a camera that flies from the player to
// the soldier who was shooting — before the level starter brings the player back.
// Sits on the in-game GUI's object.
#include "common/MissionStatics.h"
#include "level/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace rl {

class EnemyWaveSystem;
class GameObject;
class MissionScreen;
class PlayerBody;
class game_starter;

class GameManager : public Component, public MissionStatics {
 public:
  // --- collaborators (scene data) ---
  Ref<EnemyWaveSystem> WaveSystem;
  Ref<GameObject> PlayerCanvas;  // the on-screen controls; hidden during the replay
  Ref<PlayerBody> MyPlayer;
  Ref<game_starter> Starter;  // whose FpsPlayer and RespawnPlayer the replay uses

  // --- state ---
  bool game_end_called = false;
  bool is_game_status = false;  // true won, false lost (for the announcement)
  bool is_game_ended_or_not = false;
  bool is_game_end = false;
  bool once = false;
  bool GameEndedStopShooting = false;
  bool AllowMoveDeathCam = false;
  std::vector<Ref<GameObject>> AttackingEnemies;
  Ref<GameObject> SelectedEnemy;
  Ref<GameObject> Cam;
  Ref<Transform> target;
  float frames = 20.0f;
  float time_Fac = 0.1f;
  Vec3 InitalPos{0.0f};
  Vec3 DestPos{0.0f};

  void CallGameWon();
  void CallGameFail();
  void MoveDeathReplayCam();

  // Entry points for scene events, each with the announcement.
  void game_won_called();
  void game_lost_called();
  void player_dead();
  bool is_game_ended() const { return game_end_called; }
  void send_msg_for_game_end();

  // Camera steps of the replay flight so far (the flight is `frames` steps long).
  int replaySteps() const { return replaySteps_; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  RL_MESSAGES(GameManager, {msg::level::CallGameWon, &GameManager::CallGameWon},
              {msg::level::CallGameFail, &GameManager::CallGameFail},
              {msg::level::MoveDeathReplayCam, &GameManager::MoveDeathReplayCam},
              {msg::level::game_won_called, &GameManager::game_won_called},
              {msg::level::game_lost_called, &GameManager::game_lost_called},
              {msg::level::player_dead, &GameManager::player_dead},
              {msg::level::send_msg_for_game_end, &GameManager::send_msg_for_game_end})

 private:
  MissionScreen* gui() const;  // the in-game GUI beside it
  void call_game_end();
  void startRespawn();
  int replaySteps_ = 0;
};

}  // namespace rl
