#pragma once
// The game's audio: one OpenAL device and context (or a silent stand-in, see
// AudioDevice), the audio clock, master volume and pause-all, the pool of one-shot
// voices, and after LateUpdate the listener and source poses.
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Voice.h"
#include "platform/core/EngineSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace rl {

class AudioClip;
class AudioListener;
class AudioSource;
class Runtime;

class AudioSystem final : public EngineSystem {
 public:
  // One-shots playing at once; the oldest gives way to a new one past this.
  static constexpr std::size_t kMaxOneShots = 32;

  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;

  // How the next AudioSystem opens its output ("no sound" runs pick Silent).
  static void setStartupOutput(AudioOutput output);
  // The rate the next AudioSystem's own mixer renders at, should it fall back to it
  // (AudioDevice::kMixerRate unless set; a run no one hears asks for less).
  static void setStartupMixerRate(int hz);

  int order() const override { return 50; }
  void frameStart() override;
  void afterLateUpdate() override;

  // Seconds on the audio clock, advancing with real playback time.
  double dspTime() { return device_->time(); }
  AudioDevice::Kind outputKind() const { return device_->kind(); }
  const std::string& outputName() const { return device_->name(); }
  bool usesDeviceClock() const { return device_->deviceClock(); }

  float masterVolume() const { return master_; }
  void setMasterVolume(float volume);
  bool paused() const { return paused_; }
  // Pauses (or resumes) everything playing, one-shots included.
  void setPaused(bool paused);

  // Voices attached to a source or a playing one-shot right now.
  int voicesInUse() const;

  // --- used by AudioSource and AudioListener ---
  AudioDevice& device() { return *device_; }
  void addSource(AudioSource& source);
  void removeSource(AudioSource& source);
  void addListener(AudioListener& listener);
  void removeListener(AudioListener& listener);
  AudioListener* activeListener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
  void playOneShot(AudioSource& owner, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
  void stopOneShots(const AudioSource& owner);
  int oneShotsPlaying(const AudioSource& owner);

 private:
  struct Shot {
    std::unique_ptr<Voice> voice;
    AudioSource* owner = nullptr;  // null: free for reuse
    uint64_t started = 0;
    bool pausedByUs = false;
  };
  void syncListener();
  void reclaimShots();

  Runtime& runtime_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::vector<Shot> shots_;
  uint64_t shotCounter_ = 0;
  float master_ = 1.0f;
  bool paused_ = false;
  bool warnedListeners_ = false;
};

}  // namespace rl
