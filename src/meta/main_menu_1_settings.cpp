// The main menu's music and sound switches.
#include "audio/Messages.h"
#include "meta/Messages.h"
#include "meta/main_menu_1.h"

#include "common/GameManager1.h"
#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

namespace K = PrefKeys;

void main_menu_1::music_clicked(Ref<GameObject> toggle) {
  sound(msg::audio::Click);
  // Start filled this field from the same key, so the flip begins from the saved state. The
  // preference keeps it for the next run, and GameManager1's copy serves the running game.
  isMusicMute = !isMusicMute;
  prefs().setString(K::Music.name, isMusicMute ? K::kSwitchedOff : K::kSwitchedOn);
  GameManager1::isMusicMute = isMusicMute;
  if (toggle) toggle->sendMessage(msg::meta::sprite_swap);
}

void main_menu_1::sound_clicked(Ref<GameObject> toggle) {
  // One click is sent before the flip and one after it, so whichever way the switch goes, one of
  // them falls while isSoundMute is false.
  sound(msg::audio::Click);
  isSoundMute = !isSoundMute;
  prefs().setString(K::Sound.name, isSoundMute ? K::kSwitchedOff : K::kSwitchedOn);
  GameManager1::isSoundMute = isSoundMute;
  if (toggle) toggle->sendMessage(msg::meta::sprite_swap2);
  sound(msg::audio::Click);
}

}  // namespace rl
