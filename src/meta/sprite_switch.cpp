/*
 * Draws a saved on/off switch and, after a flip, carries its state over to the volume. The flip
 * itself must already be saved when sprite_swap or sprite_swap2 runs, as both only read the
 * switch. They then write the volume to the save and to GameManager1, and last ask the volume bars
 * to read again.
 */
#include "meta/sprite_switch.h"

#include "common/GameManager1.h"
#include "common/PrefKeys.h"
#include "meta/SettingsSliders.h"
#include "platform/core/Runtime.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"

namespace rl {

namespace K = PrefKeys;

bool sprite_switch::showsOff() const {
  // A switch never saved counts as on.
  return prefs().getString(isMusic ? K::Music.name : K::Sound.name, K::kSwitchedOn) == K::kSwitchedOff;
}

void sprite_switch::showKey(const char* key) {
  const bool isOff = prefs().getString(key, K::kSwitchedOn) == K::kSwitchedOff;
  if (on) on->setActive(!isOff);
  if (off) off->setActive(isOff);
  Image* picture = image ? image.get() : getComponent<Image>();
  if (picture) picture->color = isOff ? OffBg : OnBg;
}

void sprite_switch::show() { showKey(isMusic ? K::Music.name : K::Sound.name); }

// Works on the music key whatever isMusic says; sprite_swap2 does the same for sound.
void sprite_switch::sprite_swap() {
  showKey(K::Music.name);
  const bool isOff = prefs().getString(K::Music.name, K::kSwitchedOn) == K::kSwitchedOff;
  // Switching on gives full volume, not the level set before the switch went off.
  prefs().setFloat(K::music_value.name, isOff ? 0.0f : 1.0f);
  GameManager1::music_volume = isOff ? 0.0f : 1.0f;
  for (music_value* v : runtime().findObjectsOfType<music_value>()) v->read();  // the bar shows it
}

void sprite_switch::sprite_swap2() {
  showKey(K::Sound.name);
  const bool isOff = prefs().getString(K::Sound.name, K::kSwitchedOn) == K::kSwitchedOff;
  prefs().setFloat(K::sound_value.name, isOff ? 0.0f : 1.0f);
  GameManager1::sound_volume = isOff ? 0.0f : 1.0f;
  for (sound_value* v : runtime().findObjectsOfType<sound_value>()) v->read();
}

}  // namespace rl
