#include "platform/audio/AudioDevice.h"

#include <cmath>

#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace rl {

namespace {
uint64_t g_generation = 1;
constexpr const char* kNullOutputName = "No Output";  // OpenAL Soft's null backend
}  // namespace

uint64_t AudioDevice::generation() { return g_generation; }

AudioDevice::AudioDevice(AudioOutput output, int mixerRate) {
  if (output == AudioOutput::Auto && openSpeakers()) {
    // fine
  } else if (output != AudioOutput::Silent && openMixer(mixerRate)) {
    if (output == AudioOutput::Auto)
      log::warn("audio: no sound device could be opened; mixing silently on our own clock");
  } else {
    kind_ = Kind::Silent;
    name_ = "silent";
    log::warn("audio: OpenAL is unavailable; the game runs without sound on a steady clock");
  }
  if (live()) {
    log::info("audio: \"{}\" at {} Hz, clock from {}", name_, frequency_,
              deviceClock() ? "ALC_SOFT_device_clock" : "a steady clock since the device opened");
  }
  opened_ = std::chrono::steady_clock::now();
}

bool AudioDevice::openSpeakers() {
  // OpenAL Soft 1.19 names its null device like any other, so tell it by how we got it:
  // the null backend leads ALSOFT_DRIVERS, or only its "No Output" name opened.
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  bool nullDriver = drivers && std::strncmp(drivers, "null", 4) == 0;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    device = alcOpenDevice(kNullOutputName);
    nullDriver = device != nullptr;
  }
  if (!device) return false;
  device_ = device;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  name_ = name ? name : "default";
  kind_ = nullDriver ? Kind::NullOutput : Kind::Speakers;
  if (!makeContext()) {
    alcCloseDevice(device);
    device_ = nullptr;
    return false;
  }
  if (kind_ == Kind::NullOutput) log::warn("audio: no sound device; using OpenAL Soft's null output (silent)");
  if (alcIsExtensionPresent(device, "ALC_SOFT_device_clock"))
    getClock_ = alcGetProcAddress(device, "alcGetInteger64vSOFT");
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency_);
  return true;
}

bool AudioDevice::openMixer(int rate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  render_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
  if (!open || !supported || !render_) return false;
  ALCdevice* device = open(nullptr);
  if (!device) return false;
  // A rate the mixer can't take falls back to the usual one.
  if (rate > 0 && rate != frequency_ && supported(device, rate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) frequency_ = rate;
  if (!supported(device, frequency_, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
    alcCloseDevice(device);
    return false;
  }
  chunk_ = std::max<int64_t>(1, int64_t{1024} * frequency_ / kMixerRate);
  device_ = device;
  kind_ = Kind::Mixer;
  name_ = "loopback mixer";
  if (!makeContext()) {
    alcCloseDevice(device);
    device_ = nullptr;
    return false;
  }
  // The clock counts what we render, so it stays steady (see pump()).
  return true;
}

bool AudioDevice::makeContext() {
  auto* device = static_cast<ALCdevice*>(device_);
  std::vector<ALCint> attributes;
  if (kind_ == Kind::Mixer)
    attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                  ALC_FREQUENCY, frequency_};
  attributes.push_back(0);
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    log::warn("audio: could not create an OpenAL context on \"{}\"", name_);
    return false;
  }
  context_ = context;
  // Each source picks its own rolloff curve.
  if (alIsExtensionPresent("AL_EXT_source_distance_model")) alEnable(AL_SOURCE_DISTANCE_MODEL);
  return true;
}

AudioDevice::~AudioDevice() {
  ++g_generation;
  if (context_) {
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
  }
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void AudioDevice::untrackBuffer(unsigned buffer) {
  auto it = std::find(buffers_.begin(), buffers_.end(), buffer);
  if (it != buffers_.end()) buffers_.erase(it);
}

double AudioDevice::steadySeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened_).count();
}

void AudioDevice::paceWith(std::function<double()> seconds) {
  const double playedSoFar = pace_ ? pacedSeconds() : time();
  pace_ = std::move(seconds);
  if (!pace_) {
    // Back on the wall clock: the mixer counts on from where it stands.
    opened_ = std::chrono::steady_clock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(playedSoFar));
    renderedFrames_ = static_cast<int64_t>(playedSoFar * frequency_);
    return;
  }
  paceOrigin_ = pace_();
  pacedBefore_ = playedSoFar;
  pacedFrames_ = 0;
}

// The samples the paced clock calls for, played (and, on our mixer, rendered) a chunk of
// 1024 (at 44.1 kHz) at a time: the clock moves in a device's steps, not smoothly.
double AudioDevice::pacedSeconds() {
  const int64_t kChunk = chunk_;
  const double elapsed = pace_() - paceOrigin_;
  const int64_t due = elapsed > 0.0 && std::isfinite(elapsed) ? static_cast<int64_t>(elapsed * frequency_) : 0;
  int64_t behind = (due / kChunk) * kChunk - pacedFrames_;
  if (behind > 0) {
    if (kind_ == Kind::Mixer && render_) {
      // After a long stall, skip ahead rather than mix seconds of audio at once.
      const int64_t cap = (frequency_ / 4 / kChunk) * kChunk;
      if (behind > cap) {
        pacedFrames_ += behind - cap;
        behind = cap;
      }
      auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_);
      scratch_.resize(kChunk * 2);
      for (int64_t n = 0; n < behind; n += kChunk)
        render(static_cast<ALCdevice*>(device_), scratch_.data(), static_cast<ALCsizei>(kChunk));
    }
    pacedFrames_ += behind;
  }
  return pacedBefore_ + static_cast<double>(pacedFrames_) / frequency_;
}

double AudioDevice::time() {
  if (pace_) return pacedSeconds();
  if (getClock_) {
    ALCint64SOFT ns = 0;
    reinterpret_cast<LPALCGETINTEGER64VSOFT>(getClock_)(static_cast<ALCdevice*>(device_), ALC_DEVICE_CLOCK_SOFT, 1,
                                                        &ns);
    return static_cast<double>(ns) * 1e-9;
  }
  if (kind_ == Kind::Mixer) {
    pump();
    return static_cast<double>(renderedFrames_) / frequency_;
  }
  return steadySeconds();
}

void AudioDevice::pump() {
  if (pace_) {
    pacedSeconds();
    return;
  }
  if (kind_ != Kind::Mixer || !render_) return;
  int64_t due = static_cast<int64_t>(steadySeconds() * frequency_);
  int64_t behind = due - renderedFrames_;
  // After a long stall, skip ahead rather than mix seconds of audio in one frame.
  const int64_t cap = frequency_ / 4;
  if (behind > cap) {
    renderedFrames_ += behind - cap;
    behind = cap;
  }
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_);
  const int64_t chunk = 2048;
  scratch_.resize(chunk * 2);
  while (behind > 0) {
    int64_t n = std::min(behind, chunk);
    render(static_cast<ALCdevice*>(device_), scratch_.data(), static_cast<ALCsizei>(n));
    renderedFrames_ += n;
    behind -= n;
  }
}

}  // namespace rl
