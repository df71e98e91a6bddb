#pragma once
// One playing sound: an OpenAL source, or (when there is no OpenAL) a stand-in that
// keeps the same state and playback position on the audio clock.
#include "platform/core/Math.h"

#include <memory>

namespace rl {

class AudioClip;
class AudioDevice;

enum class Rolloff { Logarithmic, Linear };

struct VoiceSettings {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  float spatialBlend = 0.0f;  // 0: 2-D, 1: fully 3-D
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  Rolloff rolloff = Rolloff::Logarithmic;
  bool operator==(const VoiceSettings&) const = default;
};

class Voice {
 public:
  explicit Voice(AudioDevice& device);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  void apply(const VoiceSettings& settings);
  // World position (our left-handed frame); used when spatialBlend > 0.
  void setPosition(const Vec3& world);
  void play(std::shared_ptr<const AudioClip> clip);
  void stop();
  void pause();
  void resume();
  bool playing();
  bool paused() const { return state_ == State::Paused; }
  // Seconds into the clip.
  double offset();
  void setOffset(double seconds);
  const AudioClip* clip() const { return clip_.get(); }

  // OpenAL sources alive right now, over all voices.
  static int liveSources();

 private:
  enum class State { Stopped, Playing, Paused };
  double emulatedOffset();

  AudioDevice& device_;
  unsigned source_ = 0;
  std::shared_ptr<const AudioClip> clip_;
  VoiceSettings settings_;
  VoiceSettings requested_;  // as asked for, before clamping
  bool applied_ = false;
  Vec3 position_{0.0f};
  State state_ = State::Stopped;
  // Stand-in timing: where playback was at `since` on the audio clock.
  double since_ = 0.0;
  double offsetAtSince_ = 0.0;
};

}  // namespace rl
