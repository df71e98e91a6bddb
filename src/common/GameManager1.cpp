#include "common/GameManager1.h"

#include "common/PrefKeys.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

void GameManager1::Awake() { readMuteFlags(); }

void GameManager1::readMuteFlags() {
  isMusicMute = prefs().getString(PrefKeys::Music.name, PrefKeys::kSwitchedOn) == PrefKeys::kSwitchedOff;
  isSoundMute = prefs().getString(PrefKeys::Sound.name, PrefKeys::kSwitchedOn) == PrefKeys::kSwitchedOff;
}

}  // namespace rl
