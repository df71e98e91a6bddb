/*
 * Runs the device, keeps lists of enabled sources and listeners, and shares a pool of one-shot
 * voices. At frame start it pumps the device, reads the clock and starts due sources; after
 * LateUpdate it does so again, then pushes settings and poses and frees finished shots. The lists
 * hold plain pointers that own nothing, so sources and listeners must remove themselves before
 * they go, and voices must be gone before the device closes.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
// Read by the constructor, so a change affects only a system made later.
AudioOutput g_startupOutput = AudioOutput::Auto;
int g_startupMixerRate = AudioDevice::kMixerRate;
}

void AudioSystem::setStartupOutput(AudioOutput output) { g_startupOutput = output; }
void AudioSystem::setStartupMixerRate(int hz) { g_startupMixerRate = hz; }

AudioSystem::AudioSystem(Runtime& runtime)
    : runtime_(runtime), device_(std::make_unique<AudioDevice>(g_startupOutput, g_startupMixerRate)) {}

AudioSystem::~AudioSystem() {
  // Sources can outlive the system. Dropping the voice also clears their registration, so their
  // later release does not call back here.
  for (AudioSource* s : sources_) s->dropVoice();
  shots_.clear();  // the voices go before the device
  device_.reset();
}

void AudioSystem::frameStart() {
  device_->pump();
  double now = device_->time();
  // Walks a copy, so the loop stays valid if a source is added or removed while one is being
  // started.
  for (AudioSource* s : std::vector<AudioSource*>(sources_)) s->checkSchedule(now);
}

void AudioSystem::afterLateUpdate() {
  device_->pump();
  double now = device_->time();
  for (AudioSource* s : std::vector<AudioSource*>(sources_)) {
    s->checkSchedule(now);
    s->sync();
  }
  for (Shot& shot : shots_)
    if (shot.owner) shot.voice->setPosition(shot.owner->transform().position());
  syncListener();
  reclaimShots();
}

void AudioSystem::syncListener() {
  AudioListener* l = activeListener();
  if (!l || !device_->live()) return;
  const Transform& t = l->transform();
  Vec3 p = t.position(), f = t.forward(), u = t.up();
  // Our world is left-handed and OpenAL's right-handed: mirror z on the way in.
  alListener3f(AL_POSITION, p.x, p.y, -p.z);
  ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::setMasterVolume(float volume) {
  // clamp lets NaN through, so anything not finite counts as full volume instead.
  master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  if (device_->live()) alListenerf(AL_GAIN, master_);
}

void AudioSystem::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (AudioSource* s : sources_) s->systemPause(paused);
  for (Shot& shot : shots_) {
    if (!shot.owner) continue;
    // Only voices playing now are marked, so a later resume does not touch the others.
    if (paused && shot.voice->playing()) {
      shot.voice->pause();
      shot.pausedByUs = true;
    } else if (!paused && shot.pausedByUs) {
      shot.voice->resume();
      shot.pausedByUs = false;
    }
  }
}

int AudioSystem::voicesInUse() const {
  int n = 0;
  for (AudioSource* s : sources_) n += s->hasVoice() ? 1 : 0;
  for (const Shot& shot : shots_) n += shot.owner ? 1 : 0;
  return n;
}

void AudioSystem::addSource(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::addListener(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
  listeners_.push_back(&listener);
  if (listeners_.size() > 1 && !warnedListeners_) {
    warnedListeners_ = true;
    log::warn("audio: more than one AudioListener is enabled; \"{}\" stays the active one",
              listeners_.front()->name());
  }
}

void AudioSystem::removeListener(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioSystem::playOneShot(AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                              const VoiceSettings& settings) {
  reclaimShots();
  Shot* slot = nullptr;
  for (Shot& s : shots_)
    if (!s.owner) {
      slot = &s;
      break;
    }
  if (!slot && shots_.size() < kMaxOneShots) {
    shots_.push_back(Shot{std::make_unique<Voice>(*device_)});
    slot = &shots_.back();
  }
  // Reached only when all 32 voices have an owner. The shot with the lowest started number is the
  // oldest; it is cut off and its voice reused.
  if (!slot) {
    slot = &*std::min_element(shots_.begin(), shots_.end(),
                              [](const Shot& a, const Shot& b) { return a.started < b.started; });
  }
  slot->owner = &owner;
  slot->started = ++shotCounter_;
  slot->pausedByUs = false;
  slot->voice->apply(settings);
  slot->voice->setPosition(owner.transform().position());
  slot->voice->play(std::move(clip));
  // The shot is started and then held, so it is heard once the system resumes.
  if (paused_) {
    slot->voice->pause();
    slot->pausedByUs = true;
  }
}

// A shot is finished when it is neither paused nor playing; testing playing() alone would also
// free the paused ones. The voice stays in the pool without an owner.
void AudioSystem::reclaimShots() {
  for (Shot& s : shots_)
    if (s.owner && !s.voice->paused() && !s.voice->playing()) {
      s.voice->stop();
      s.voice->play(nullptr);  // drop the clip reference
      s.owner = nullptr;
    }
}

// A source calls this before it goes away: a shot that kept its owner would have that pointer
// followed at the next pose update.
void AudioSystem::stopOneShots(const AudioSource& owner) {
  for (Shot& s : shots_)
    if (s.owner == &owner) {
      s.voice->stop();
      s.voice->play(nullptr);
      s.owner = nullptr;
      s.pausedByUs = false;
    }
}

int AudioSystem::oneShotsPlaying(const AudioSource& owner) {
  int n = 0;
  for (Shot& s : shots_)
    if (s.owner == &owner && (s.voice->paused() || s.voice->playing())) ++n;
  return n;
}

}  // namespace rl
