#pragma once
// A sound on a game object: its clip, loop, volume, pitch, 2-D/3-D blend and rolloff.
// It plays on enable when playOnAwake is set, and stops (freeing its OpenAL source and
// its one-shots) when its object is disabled or destroyed.
#include "platform/audio/Voice.h"
#include "platform/core/Component.h"

#include <functional>
#include <memory>
#include <optional>

namespace rl {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = true)
      : clip(std::move(clip)), playOnAwake(playOnAwake) {}

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  // A second scale over `volume`, kept apart so that whoever owns a group of sources
  // (a settings slider, say) can turn them all without touching each one's own level.
  float gainScale = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  Rolloff rolloff = Rolloff::Logarithmic;
  bool playOnAwake = true;

  void play();
  void stop();
  void pause();
  void unPause();
  bool isPlaying();
  // Another clip over whatever plays, on its own voice; several overlap.
  void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  // Told of every one-shot this source starts (whoever shows a subtitle for it, say).
  std::function<void(const AudioClip&)> onOneShot;
  int oneShotsPlaying();
  // One-shots this source has started, and the last one with the gain it got: what a
  // check can see of sounds nobody can listen to in a headless run.
  struct OneShotRecord {
    std::shared_ptr<const AudioClip> clip;
    float gain = 0.0f;
  };
  int oneShotsStarted() const { return oneShotsStarted_; }
  const OneShotRecord& lastOneShot() const { return lastOneShot_; }
  // Starts when the audio clock reaches dspTime. It begins on the first frame check
  // past that time, joined at the position it would have reached, so it stays in step
  // with the clock.
  void playScheduled(double dspTime);
  bool isScheduled() const { return scheduledAt_.has_value(); }
  // Seconds into the clip.
  double time();
  void setTime(double seconds);
  // Whether this source holds an OpenAL source (or its stand-in) right now.
  bool hasVoice() const { return voice_ != nullptr; }

  // --- called by AudioSystem ---
  void sync();
  void checkSchedule(double now);
  void systemPause(bool paused);
  // The system is closing before this source: forget the voice without calling back.
  void dropVoice() {
    voice_.reset();
    registered_ = false;
  }
  VoiceSettings settings() const;

 private:
  Voice& voice();
  void release();
  AudioSystem& system();

  std::unique_ptr<Voice> voice_;
  std::optional<double> scheduledAt_;
  bool pausedBySystem_ = false;
  bool registered_ = false;
  int oneShotsStarted_ = 0;
  OneShotRecord lastOneShot_;
};

}  // namespace rl
