/*
 * Holds a sound as 16-bit samples and hands OpenAL a buffer of them on demand. Loading picks a
 * decoder from the first four bytes; it and the float conversion both end in the constructor,
 * which turns unusable channel counts and rates into a silent clip. The samples stay in memory
 * after the upload, so a clip can be uploaded again when a later device replaces the one its
 * buffer was made on.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipDecoders.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace rl {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {
  if (channels_ != 1 && channels_ != 2) {
    log::error("audio: clip \"{}\" has {} channels; only mono and stereo play, so it is silent", name_, channels_);
    samples_.clear();
    channels_ = 1;
  }
  if (frequency_ <= 0) {
    log::error("audio: clip \"{}\" has a sample rate of {}; it is silent", name_, frequency_);
    samples_.clear();
    frequency_ = 44100;
  }
  // Drops a trailing partial frame, so the size is a multiple of the channel count: 5 stereo
  // samples become 4.
  samples_.resize(samples_.size() - samples_.size() % channels_);
}

AudioClip::~AudioClip() {
  // A closing device deletes its tracked buffers and raises the generation. A clip that outlives
  // its device must not touch the old buffer name or bufferDevice_, which would dangle.
  if (buffer_ && bufferGeneration_ == AudioDevice::generation()) {
    alDeleteBuffers(1, &buffer_);
    bufferDevice_->untrackBuffer(buffer_);
  }
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
  auto silent = [&](const std::string& why) {
    log::error("audio: cannot load \"{}\": {}; using a silent clip", path, why);
    return std::make_shared<AudioClip>(path, std::vector<int16_t>{}, 1, 44100);
  };
  std::string error;
  std::optional<std::string> bytes = readDataFile(path, error);
  if (!bytes) return silent(error == "not found" ? "no such file" : error);
  if (bytes->size() < 4) return silent("too short to be a sound file");
  std::string_view magic(bytes->data(), 4);

  clipdecode::Pcm pcm;
  bool ok = false;
  if (magic == "RIFF") ok = clipdecode::wav(*bytes, pcm, error);
  else if (magic == "OggS") ok = clipdecode::ogg(*bytes, pcm, error);
  else error = "neither WAV nor Ogg Vorbis";
  if (!ok) return silent(error);
  return std::make_shared<AudioClip>(path, std::move(pcm.samples), pcm.channels, pcm.frequency);
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, const std::vector<float>& samples, int channels,
                                                  int frequency) {
  std::vector<int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // NaN passes through clamp and has no integer to round to, so anything not finite becomes
    // silence first. Scaling by 32767 keeps both ends, -32767 and 32767, within int16_t.
    float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(pcm), channels, frequency);
}

unsigned AudioClip::buffer(AudioDevice& device) const {
  if (samples_.empty() || !device.live()) return 0;
  if (buffer_ && bufferGeneration_ == AudioDevice::generation()) return buffer_;
  ALuint id = 0;
  // Clears an error left by an earlier call, so the check below speaks only for alGenBuffers.
  alGetError();
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(id, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
               static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), frequency_);
  if (alGetError() != AL_NO_ERROR) {
    log::error("audio: OpenAL refused the samples of \"{}\"", name_);
    alDeleteBuffers(1, &id);
    return 0;
  }
  device.trackBuffer(id);
  buffer_ = id;
  bufferGeneration_ = AudioDevice::generation();
  bufferDevice_ = &device;
  return buffer_;
}

}  // namespace rl
