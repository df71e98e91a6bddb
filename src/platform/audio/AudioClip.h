#pragma once
// A sound in memory: 16-bit PCM, mono or stereo. Loaded from WAV (through SDL) or OGG
// Vorbis (stb_vorbis), or built from generated samples. A file that can't be read is
// logged and gives a silent clip of zero length, never a crash.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class AudioDevice;

class AudioClip {
 public:
  // Interleaved samples, `channels` 1 or 2.
  AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // WAV or OGG by content, whatever the file is called.
  static std::shared_ptr<AudioClip> load(const std::string& path);
  // Samples in −1..1 (clamped), interleaved when stereo.
  static std::shared_ptr<AudioClip> fromSamples(std::string name, const std::vector<float>& samples,
                                                int channels = 1, int frequency = 44100);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int64_t frames() const { return channels_ > 0 ? static_cast<int64_t>(samples_.size()) / channels_ : 0; }
  double length() const { return frequency_ > 0 ? static_cast<double>(frames()) / frequency_ : 0.0; }
  bool empty() const { return samples_.empty(); }
  const std::vector<int16_t>& samples() const { return samples_; }

  // The OpenAL buffer for this clip on the live device (made on first use); 0 when
  // there is nothing to play.
  unsigned buffer(AudioDevice& device) const;

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int channels_;
  int frequency_;
  mutable unsigned buffer_ = 0;
  mutable uint64_t bufferGeneration_ = 0;
  mutable AudioDevice* bufferDevice_ = nullptr;
};

}  // namespace rl
