#pragma once
// The mission's voice and music: the commander's cue player with its subtitle line at the
// bottom of the view, the watcher that tells him when to speak, and the music beds that
// turn with the fight. Every source here is under the sound or music settings.
#include <vector>

namespace rl {

class EnemyWaveSystem;
class GameManager;
class GameObject;
class PlayerBody;
class Runtime;
class WeaponBehavior;
class game_starter;

// The cue player (tagged "interactive_sound") and its subtitle line.
GameObject& addCommander(Runtime& rt);

struct MissionSoundWiring {
  game_starter* starter = nullptr;
  EnemyWaveSystem* waves = nullptr;
  GameManager* manager = nullptr;
  PlayerBody* player = nullptr;
  std::vector<WeaponBehavior*> weapons;
};

// The calls and the music, once the mission's pieces they watch are made.
void addMissionCallsAndMusic(Runtime& rt, GameObject& commander, const MissionSoundWiring& wiring);

}  // namespace rl
