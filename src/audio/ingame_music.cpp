#include "audio/ingame_music.h"

#include "audio/InterfaceClips.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <utility>

namespace rl {

AudioSource* ingame_music::source() {
  AudioSource* s = getComponent<AudioSource>();
  if (!s && !std::exchange(warned_, true))
    log::warn("ingame_music on \"{}\": no audio source, the music stays silent", name());
  return s;
}

void ingame_music::useGeneratedClips() {
  clip1 = menuMusic(1);
  clip2 = menuMusic(2);
  AudioSource* s = getComponent<AudioSource>();
  if (!s) {
    // Not played on enable: the music starts on the first frame.
    s = &gameObject().addComponent<AudioSource>();
    s->playOnAwake = false;
  }
  if (!s->clip) {
    s->clip = clip1;
    s->loop = true;
  }
}

void ingame_music::Start() {
  AudioSource* s = source();
  if (!s) return;
  s->play();
  s->volume = kVolume;
}

void ingame_music::change_music(int i) {
  AudioSource* s = source();
  if (!s) return;
  s->stop();
  s->clip = i == 1 ? clip1 : clip2;
  s->play();
}

}  // namespace rl
