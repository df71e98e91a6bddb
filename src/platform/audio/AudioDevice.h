#pragma once
// The OpenAL device and context, and the audio clock. When no sound device can be
// opened it falls back to OpenAL Soft's null output, then to a loopback device we mix
// ourselves in real time, then to no OpenAL at all; in every case the clock runs.
#include "platform/audio/AudioOutput.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace rl {

class AudioDevice {
 public:
  enum class Kind { Speakers, NullOutput, Mixer, Silent };

  explicit AudioDevice(AudioOutput output);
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

  // Buffers made on this device, deleted before it closes.
  void trackBuffer(unsigned buffer) { buffers_.push_back(buffer); }
  void untrackBuffer(unsigned buffer);
  // Bumped whenever a device closes, so stale buffer names are never deleted twice.
  static uint64_t generation();

 private:
  bool openSpeakers();
  bool openMixer();
  bool makeContext();
  double steadySeconds() const;

  Kind kind_ = Kind::Silent;
  std::string name_ = "silent";
  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  void* getClock_ = nullptr;  // alcGetInteger64vSOFT
  void* render_ = nullptr;    // alcRenderSamplesSOFT
  int frequency_ = 44100;
  int64_t renderedFrames_ = 0;
  std::vector<int16_t> scratch_;
  std::vector<unsigned> buffers_;
  std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
};

}  // namespace rl
