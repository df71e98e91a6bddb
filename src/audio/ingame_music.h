#pragma once
// Background music: starts the object's audio source quietly on the first frame, and
// switches between the two tracks by name ("change_music").
#include "audio/Messages.h"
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

  // Plays the generated music beds for tracks not given: each is made when it is first
  // played (bed 2 on the first switch to it), so building the scene costs nothing. A
  // source still without a clip at the first frame gets track 1, looping: it is made on
  // a worker thread while that frame is drawn and starts on the next. An object without
  // a source gets one.
  void useGeneratedClips();

  void Start() override;
  void Update() override;
  // Track 1 for i = 1, track 2 for anything else.
  void change_music(int i);

  RL_MESSAGES(ingame_music, {msg::audio::change_music, &ingame_music::change_music})

 private:
  AudioSource* source();
  // The clip of track 1 (i = 1) or 2, made now if it is a generated bed not made yet.
  const std::shared_ptr<AudioClip>& track(int i);
  void play(AudioSource& s);
  bool warned_ = false;
  bool generated_ = false;
  // The frame whose Start asked for bed 1; -1 when nothing waits for it.
  long long bedAskedAt_ = -1;
};

}  // namespace rl
