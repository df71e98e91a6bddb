/*
 * Moves the music one way, calm to combat to stopped; two latches keep either change from
 * repeating.
 */
#include "level/MissionMusicCues.h"

#include "audio/Messages.h"
#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/PlayerBody.h"

namespace rl {

void MissionMusicCues::Update() {
  if (stopped_ || !music) return;
  if (manager && manager->is_game_ended()) {
    stopped_ = true;
    for (AudioSource* s : music->getComponents<AudioSource>()) s->stop();
    return;
  }
  const float hp = player ? player->hitPoints + player->armour : -1.0f;
  // The first reading only sets the baseline: `health_` starts at -1, so nothing counts as a hit
  // yet.
  const bool hurt = health_ >= 0.0f && hp < health_;
  health_ = hp;
  if (fighting_) return;
  if (GameManager::soldier_killed > 0 || hurt) {
    fighting_ = true;
    music->sendMessage(msg::audio::change_music, kCombat);
  }
}

}  // namespace rl
