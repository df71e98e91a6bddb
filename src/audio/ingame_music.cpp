/*
 * Drives one audio source with two tracks. If the source already has a clip, or beds are not
 * generated, Start plays right away; otherwise it requests bed 1 and notes the frame in
 * bedAskedAt_, and Update finishes the job on a later frame. useGeneratedClips must run before
 * Start to have this effect.
 */
#include "audio/ingame_music.h"

#include "audio/InterfaceClips.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <utility>

namespace rl {

AudioSource* ingame_music::source() {
  AudioSource* s = getComponent<AudioSource>();
  if (!s && !std::exchange(warned_, true))
    log::warn("ingame_music on \"{}\": no audio source, the music stays silent", name());
  return s;
}

const std::shared_ptr<AudioClip>& ingame_music::track(int i) {
  std::shared_ptr<AudioClip>& clip = i == 1 ? clip1 : clip2;
  if (!clip && generated_) clip = menuMusic(i == 1 ? 1 : 2);
  return clip;
}

void ingame_music::useGeneratedClips() {
  generated_ = true;
  if (!getComponent<AudioSource>()) {
    // Not played on enable: the music starts on the first frame.
    AudioSource& s = gameObject().addComponent<AudioSource>();
    s.playOnAwake = false;
  }
}

void ingame_music::Start() {
  AudioSource* s = source();
  if (!s) return;
  if (!s->clip && generated_) {
    // Made while the first frame is drawn; Update starts it on the next.
    prepareMenuMusic(1);
    bedAskedAt_ = runtime().time().frameCount();
    s->volume = kVolume;
    return;
  }
  play(*s);
}

void ingame_music::Update() {
  // If Start ran in frame 10, an Update in frame 10 returns here and the one in frame 11 goes on.
  if (bedAskedAt_ < 0 || runtime().time().frameCount() <= bedAskedAt_) return;
  bedAskedAt_ = -1;
  AudioSource* s = source();
  if (!s || s->clip) return;  // a switch came first
  s->clip = track(1);
  s->loop = true;
  play(*s);
}

void ingame_music::play(AudioSource& s) {
  s.play();
  s.volume = kVolume;
}

void ingame_music::change_music(int i) {
  AudioSource* s = source();
  if (!s) return;
  // Drops a pending start of bed 1, so Update won't act after this switch.
  bedAskedAt_ = -1;
  s->stop();
  s->clip = track(i);
  s->play();
}

}  // namespace rl
