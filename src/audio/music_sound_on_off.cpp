/*
 * Matches the gain of the object's audio sources to the clamped volume setting, rewriting them
 * only when the setting or the object's component count differs from what the last apply()
 * recorded.
 */
#include "audio/music_sound_on_off.h"

#include "common/GameManager1.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace rl {

float music_sound_on_off::level() const {
  float v = isMusic ? GameManager1::music_volume * kMusicShare : GameManager1::sound_volume;
  // std::clamp lets NaN through, and NaN never equals applied_, so a non-finite setting counts as
  // silence.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void music_sound_on_off::apply() {
  const float scale = level();
  for (AudioSource* s : gameObject().getComponents<AudioSource>()) s->gainScale = scale;
  applied_ = scale;
  componentsSeen_ = gameObject().components().size();
}

void music_sound_on_off::Update() {
  if (level() == applied_ && componentsSeen_ == gameObject().components().size()) return;
  apply();
}

void music_sound_on_off::stop_ingame_play_vic() {
  if (!isMusic || !victory_sound) return;
  if (AudioSource* s = getComponent<AudioSource>()) s->playOneShot(victory_sound);
}

}  // namespace rl
