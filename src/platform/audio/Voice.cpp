/*
 * Plays one clip at a time on an OpenAL source, or keeps time on the device's clock when it has no
 * source or the clip has no buffer. Both paths share the Stopped, Playing and Paused states. The
 * end of a clip is noticed only when playing() is called, which then moves the state to Stopped.
 * The clock position is a stored offset plus the time since it was stored, scaled by pitch, so
 * whatever changes pitch or state has to store a new offset first.
 */
#include "platform/audio/Voice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
int g_liveSources = 0;
}

int Voice::liveSources() { return g_liveSources; }

Voice::Voice(AudioDevice& device) : device_(device) {
  if (!device_.live()) return;
  // Clears an older error, so the check below sees only what alGenSources did. If that fails,
  // source_ stays 0 and the voice runs on the clock.
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() == AL_NO_ERROR) {
    source_ = id;
    ++g_liveSources;
  }
}

Voice::~Voice() {
  if (source_) {
    alSourceStop(source_);
    // OpenAL won't delete a buffer that is still attached, and clip_ is released only after this
    // body has run.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    --g_liveSources;
  }
}

void Voice::apply(const VoiceSettings& s) {
  // Sources are synced every frame; most frames nothing changed.
  if (applied_ && s == requested_) return;
  // Without this flag, a first call with default settings would equal requested_ and never reach
  // the source.
  applied_ = true;
  requested_ = s;
  // Keep the stand-in's position continuous across a pitch change.
  if (state_ == State::Playing && s.pitch != settings_.pitch) {
    // Banks the time played at the old pitch, so it must come before settings_ changes: 2 s at
    // pitch 1, then 1 s at pitch 2, gives 2 + 1·2 = 4 s.
    offsetAtSince_ = emulatedOffset();
    since_ = device_.time();
  }
  settings_ = s;
  settings_.pitch = std::clamp(std::isfinite(s.pitch) ? s.pitch : 1.0f, 0.01f, 8.0f);
  settings_.gain = std::max(std::isfinite(s.gain) ? s.gain : 0.0f, 0.0f);
  settings_.spatialBlend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  if (!source_) return;
  alSourcef(source_, AL_GAIN, settings_.gain);
  alSourcef(source_, AL_PITCH, settings_.pitch);
  alSourcei(source_, AL_LOOPING, settings_.loop ? AL_TRUE : AL_FALSE);
  bool spatial = settings_.spatialBlend > 0.0f;
  // A 2-D sound sits at the listener's own position, so it stays put however the listener moves.
  alSourcei(source_, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
  if (!spatial) alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
  else alSource3f(source_, AL_POSITION, position_.x, position_.y, -position_.z);
  float minD = std::max(settings_.minDistance, 0.01f);
  alSourcef(source_, AL_REFERENCE_DISTANCE, minD);
  alSourcef(source_, AL_MAX_DISTANCE, std::max(settings_.maxDistance, minD));
  // A partly 3-D sound pans fully but fades with distance only by its blend.
  alSourcef(source_, AL_ROLLOFF_FACTOR, spatial ? settings_.spatialBlend : 0.0f);
  // OpenAL heeds a source's own model only while AL_SOURCE_DISTANCE_MODEL is enabled in the
  // context.
  alSourcei(source_, AL_DISTANCE_MODEL,
            settings_.rolloff == Rolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
}

// A position given while the voice is 2-D isn't kept, so apply() has to raise spatialBlend first.
void Voice::setPosition(const Vec3& world) {
  // OpenAL is right-handed: flip z so +x stays on the listener's right.
  if (!source_ || settings_.spatialBlend <= 0.0f || world == position_) return;
  position_ = world;
  alSource3f(source_, AL_POSITION, world.x, world.y, -world.z);
}

void Voice::play(std::shared_ptr<const AudioClip> clip) {
  // Detaches the old buffer before the old clip is let go, and OpenAL refuses a new buffer on a
  // source that is playing.
  stop();
  clip_ = std::move(clip);  // null just lets go of the last clip
  if (!clip_) return;
  state_ = State::Playing;
  since_ = device_.time();
  offsetAtSince_ = 0.0;
  if (!source_) return;
  unsigned buffer = clip_->buffer(device_);
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
  if (buffer) alSourcePlay(source_);
}

void Voice::stop() {
  state_ = State::Stopped;
  offsetAtSince_ = 0.0;
  if (source_) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // so the clip can free its buffer
  }
}

void Voice::pause() {
  // Asking playing() first means a clip that has already ended becomes Stopped, not Paused.
  if (!playing()) return;
  // Must be read before the state changes: outside Playing, emulatedOffset() returns the stored
  // value.
  offsetAtSince_ = emulatedOffset();
  state_ = State::Paused;
  if (source_) alSourcePause(source_);
}

void Voice::resume() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  // Restarting the clock here leaves the time spent paused out of the position.
  since_ = device_.time();
  if (source_) alSourcePlay(source_);
}

bool Voice::playing() {
  if (state_ != State::Playing || !clip_) return false;
  bool on;
  if (source_ && clip_->buffer(device_)) {
    ALint s = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &s);
    on = s == AL_PLAYING;
  } else {
    // A looping clip never ends unless its length is zero.
    on = settings_.loop ? clip_->length() > 0.0 : emulatedOffset() < clip_->length();
  }
  if (!on) state_ = State::Stopped;
  return on;
}

double Voice::emulatedOffset() {
  if (state_ != State::Playing) return offsetAtSince_;
  return offsetAtSince_ + (device_.time() - since_) * settings_.pitch;
}

double Voice::offset() {
  if (!clip_ || state_ == State::Stopped) return 0.0;
  if (source_ && clip_->buffer(device_)) {
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  double length = clip_->length();
  double at = emulatedOffset();
  if (length <= 0.0) return 0.0;
  // 7.5 s into a 3 s loop reads as 1.5 s.
  return settings_.loop ? std::fmod(at, length) : std::min(at, length);
}

// Moves the clock position as well as the source's. The state is left alone, and play() sets the
// clock position back to 0.
void Voice::setOffset(double seconds) {
  if (!clip_) return;
  seconds = std::clamp(seconds, 0.0, clip_->length());
  offsetAtSince_ = seconds;
  since_ = device_.time();
  if (source_ && clip_->buffer(device_)) alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

}  // namespace rl
