#pragma once
// Background music: starts the object's audio source quietly on the first frame, and
// switches between the two tracks by name ("change_music").
#include "platform/core/Component.h"

#include <memory>

namespace rl {

class AudioClip;
class AudioSource;

class ingame_music : public Component {
 public:
  static constexpr float kVolume = 0.3f;

  std::shared_ptr<AudioClip> clip1;
  std::shared_ptr<AudioClip> clip2;

  // Fills both tracks with the generated music beds; a source still without a clip gets
  // the first one, looping. An object without a source gets one.
  void useGeneratedClips();

  void Start() override;
  // Track 1 for i = 1, track 2 for anything else.
  void change_music(int i);

  RL_MESSAGES(ingame_music, {"change_music", &ingame_music::change_music})

 private:
  AudioSource* source();
  bool warned_ = false;
};

}  // namespace rl
