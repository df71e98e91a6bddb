#pragma once
// Turns every audio source on its object to the running volume setting: effects
// (`isMusic` false) to the sound volume, music to two thirds of the music volume. It
// scales each source's own level rather than replacing it, at creation, when shown and
// every frame, so a slider moved in the settings is heard at once.
#include "audio/Messages.h"
#include "platform/core/Component.h"

#include <cstddef>
#include <memory>

namespace rl {

class AudioClip;

class music_sound_on_off : public Component {
 public:
  static constexpr float kMusicShare = 1.0f / 1.5f;

  bool isMusic = false;
  std::shared_ptr<AudioClip> victory_sound;

  void Awake() override { apply(); }
  void OnEnable() override { apply(); }
  void Start() override { apply(); }
  void Update() override;

  // Plays `victory_sound` once on a music object's source.
  void stop_ingame_play_vic();

  // The scale the sources get now.
  float level() const;

  RL_MESSAGES(music_sound_on_off, {msg::audio::stop_ingame_play_vic, &music_sound_on_off::stop_ingame_play_vic})

 private:
  void apply();

  // The scale last given and the object's component count then: an unchanged frame
  // looks nothing up.
  float applied_ = -1.0f;
  std::size_t componentsSeen_ = 0;
};

}  // namespace rl
