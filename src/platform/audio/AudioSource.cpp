/*
 * Turns a component's public settings into the state of one voice, created on first play, while
 * one-shots go to voices pooled by the audio system. Enabling registers the source; the system
 * then calls back to check the schedule and push settings and position, so field changes are heard
 * while a clip plays. Pauses made by the system are marked apart from the caller's own, so that
 * resuming everything leaves the latter alone.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rl {

AudioSystem& AudioSource::system() { return runtime().system<AudioSystem>(); }

VoiceSettings AudioSource::settings() const {
  VoiceSettings s;
  s.gain = mute ? 0.0f : volume * (std::isfinite(gainScale) ? std::max(gainScale, 0.0f) : 0.0f);
  s.pitch = pitch;
  s.loop = loop;
  s.spatialBlend = spatialBlend;
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  s.rolloff = rolloff;
  return s;
}

Voice& AudioSource::voice() {
  if (!voice_) voice_ = std::make_unique<Voice>(system().device());
  return *voice_;
}

void AudioSource::OnEnable() {
  if (!registered_) system().addSource(*this);
  registered_ = true;
  if (playOnAwake && clip) play();
}

void AudioSource::OnDisable() { release(); }
void AudioSource::OnDestroy() { release(); }

// Runs on disable and again on destroy; registered_ makes the second call return before it asks
// for the system, which may already have dropped this source. One-shots are stopped here too
// because they hold a pointer to this source as their owner.
void AudioSource::release() {
  scheduledAt_.reset();
  if (!registered_) return;
  AudioSystem& s = system();
  s.stopOneShots(*this);
  voice_.reset();  // frees the OpenAL source
  s.removeSource(*this);
  registered_ = false;
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    log::warn("audio: \"{}\" cannot play while disabled", name());
    return;
  }
  scheduledAt_.reset();
  if (!clip) {
    log::warn("audio: \"{}\" has no clip to play", name());
    return;
  }
  Voice& v = voice();
  v.apply(settings());
  v.setPosition(transform().position());
  v.play(clip);
  pausedBySystem_ = false;
  // A voice started during a system pause is held at once and marked, so systemPause(false) sets
  // it going.
  if (system().paused()) {
    v.pause();
    pausedBySystem_ = true;
  }
}

void AudioSource::stop() {
  scheduledAt_.reset();
  pausedBySystem_ = false;
  if (voice_) voice_->stop();
}

void AudioSource::pause() {
  // Clearing the mark makes this the caller's pause, which systemPause(false) will not undo.
  pausedBySystem_ = false;
  if (voice_) voice_->pause();
}

void AudioSource::unPause() {
  if (voice_ && !system().paused()) voice_->resume();
}

bool AudioSource::isPlaying() { return voice_ && voice_->playing(); }

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    log::warn("audio: \"{}\" was asked to play a missing one-shot", name());
    return;
  }
  if (!isActiveAndEnabled()) return;
  VoiceSettings s = settings();
  s.loop = false;
  s.gain *= std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  ++oneShotsStarted_;
  lastOneShot_ = {oneShot, s.gain};
  if (onOneShot) onOneShot(*oneShot);
  system().playOneShot(*this, std::move(oneShot), s);
}

int AudioSource::oneShotsPlaying() { return registered_ ? system().oneShotsPlaying(*this) : 0; }

void AudioSource::playScheduled(double dspTime) {
  if (!isActiveAndEnabled() || !clip) {
    log::warn("audio: \"{}\" cannot schedule: {}", name(), clip ? "disabled" : "no clip");
    return;
  }
  if (voice_) voice_->stop();
  scheduledAt_ = dspTime;
  // A time already past starts the clip here rather than at the next frame check.
  checkSchedule(system().dspTime());
}

void AudioSource::checkSchedule(double now) {
  if (!scheduledAt_ || now < *scheduledAt_) return;
  // Taken before play(), which clears scheduledAt_.
  double late = now - *scheduledAt_;
  play();
  // Join where the clip would be by now, so what follows stays on the clock's beat.
  double length = clip->length();
  if (late > 0.0 && length > 0.0) {
    // The position advances at the clip's pitch: 0.5 s late at pitch 2 is 1.0 s in, and a looping
    // 0.8 s clip wraps that to 0.2 s.
    double at = late * std::max(pitch, 0.01f);
    if (loop) at = std::fmod(at, length);
    if (at < length) voice().setOffset(at);
  }
}

double AudioSource::time() { return voice_ ? voice_->offset() : 0.0; }

void AudioSource::setTime(double seconds) {
  if (voice_) voice_->setOffset(seconds);
}

void AudioSource::sync() {
  if (!voice_) return;
  voice_->apply(settings());
  voice_->setPosition(transform().position());
}

void AudioSource::systemPause(bool paused) {
  if (!voice_) return;
  if (paused && voice_->playing()) {
    voice_->pause();
    pausedBySystem_ = true;
  } else if (!paused && pausedBySystem_) {
    voice_->resume();
    pausedBySystem_ = false;
  }
}

}  // namespace rl
