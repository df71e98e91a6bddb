/*
 * Copies saved settings into the statics the scenes share: Awake() takes the mute flags alone,
 * readSavedSettings() the volumes and sensitivity too.
 */
#include "common/GameManager1.h"

#include "common/PrefKeys.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

void GameManager1::Awake() { readMuteFlags(); }

void GameManager1::readMuteFlags() {
  // A flag never saved reads as switched on, so nothing starts muted.
  isMusicMute = prefs().getString(PrefKeys::Music.name, PrefKeys::kSwitchedOn) == PrefKeys::kSwitchedOff;
  isSoundMute = prefs().getString(PrefKeys::Sound.name, PrefKeys::kSwitchedOn) == PrefKeys::kSwitchedOff;
}

void GameManager1::readSavedSettings() {
  readMuteFlags();
  PreferenceStore& store = prefs();
  // Without has(), the zero fallback would overwrite the running value.
  if (store.has(PrefKeys::music_value.name)) music_volume = store.getFloat(PrefKeys::music_value.name, 0);
  if (store.has(PrefKeys::sound_value.name)) sound_volume = store.getFloat(PrefKeys::sound_value.name, 0);
  if (store.has(PrefKeys::sen_value.name)) PLayerSen = store.getFloat(PrefKeys::sen_value.name, 0);
}

}  // namespace rl
