#pragma once
// The OpenAL device and context, and the audio clock. When no sound device can be
// opened it falls back to OpenAL Soft's null output, then to a loopback device we mix
// ourselves in real time, then to no OpenAL at all; in every case the clock runs.
#include "platform/audio/AudioOutput.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rl {

class AudioDevice {
 public:
  enum class Kind { Speakers, NullOutput, Mixer, Silent };

  // The rate our own mixer renders at unless told otherwise.
  static constexpr int kMixerRate = 44100;

  // `mixerRate`: the rate our own mixer renders at, should it be the one opened (a run
  // no one listens to mixes at a quarter of it: the sources play and end on time, with
  // a quarter of the work). The clock's steps last 1024 samples at kMixerRate whatever
  // the rate.
  explicit AudioDevice(AudioOutput output, int mixerRate = kMixerRate);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  Kind kind() const { return kind_; }
  // Whether OpenAL calls have a current context to go to.
  bool live() const { return context_ != nullptr; }
  const std::string& name() const { return name_; }
  // Seconds of playback since the device opened.
  double time();
  // True when time() reads the device's own sample clock (ALC_SOFT_device_clock).
  bool deviceClock() const { return getClock_ != nullptr; }
  // Our own mixer renders what the elapsed time calls for.
  void pump();
  // A run that steps its frames faster than the wall clock (headless, tests) keeps its
  // audio with them: from now on the clock counts the seconds this function says have
  // passed, rendered in the mixer's chunks as a device would, in place of the wall
  // clock or the device's own. An empty function goes back to those.
  void paceWith(std::function<double()> seconds);
  bool paced() const { return static_cast<bool>(pace_); }
  // Samples a second the device plays (our own mixer: the rate it renders at).
  int rate() const { return frequency_; }

  // Buffers made on this device, deleted before it closes.
  void trackBuffer(unsigned buffer) { buffers_.push_back(buffer); }
  void untrackBuffer(unsigned buffer);
  // Bumped whenever a device closes, so stale buffer names are never deleted twice.
  static uint64_t generation();

 private:
  bool openSpeakers();
  bool openMixer(int rate);
  bool makeContext();
  double steadySeconds() const;

  Kind kind_ = Kind::Silent;
  std::string name_ = "silent";
  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  void* getClock_ = nullptr;  // alcGetInteger64vSOFT
  void* render_ = nullptr;    // alcRenderSamplesSOFT
  int frequency_ = kMixerRate;
  int64_t chunk_ = 1024;      // samples a step of the paced clock
  int64_t renderedFrames_ = 0;
  std::vector<int16_t> scratch_;
  std::vector<unsigned> buffers_;
  std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
  std::function<double()> pace_;
  double paceOrigin_ = 0.0;   // the paced clock's reading when pacing began
  double pacedBefore_ = 0.0;  // seconds the device had played by then
  int64_t pacedFrames_ = 0;   // samples played on the paced clock since
  double pacedSeconds();
};

}  // namespace rl
