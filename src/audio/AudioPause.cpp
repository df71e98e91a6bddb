/*
 * Mutes the audio sources on an object from the shared mute flags and volumes. The saved switches
 * are read in Awake and Start; after that Update compares the flags each frame and touches the
 * sources only when something changed.
 */
#include "audio/AudioPause.h"

#include "audio/music_sound_on_off.h"
#include "common/GameManager1.h"
#include "common/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

// A component already there is kept with its own isMusic, so a second call adds nothing.
void AudioPause::govern(GameObject& object, bool isMusic) {
  if (!object.getComponent<AudioPause>()) object.addComponent<AudioPause>().isMusic = isMusic;
  if (!object.getComponent<music_sound_on_off>()) object.addComponent<music_sound_on_off>().isMusic = isMusic;
}

void AudioPause::setMuted(bool muted) {
  for (AudioSource* s : gameObject().getComponents<AudioSource>()) s->mute = muted;
  applied_ = muted;
  // A source added later changes this count, and the next Update then sets its mute too.
  componentsSeen_ = gameObject().components().size();
}

void AudioPause::applySavedSetting() {
  GameManager1::readMuteFlags();
  if (prefs().getString(PrefKeys::Audio) == PrefKeys::kSwitchedOff) GameManager1::isSoundMute = true;
  setMuted(isMusic ? GameManager1::isMusicMute : GameManager1::isSoundMute);
}

void AudioPause::Update() {
  const bool muted = isMusic ? GameManager1::isMusicMute && GameManager1::music_volume <= 0.0f
                             : GameManager1::isSoundMute && GameManager1::sound_volume <= 0.0f;
  if (applied_ == muted && componentsSeen_ == gameObject().components().size()) return;
  setMuted(muted);
}

}  // namespace rl
