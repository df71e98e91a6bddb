/*
 * Sets three weapon flags unconditionally, fills in keys that are absent, and reports whether the
 * language key was among them.
 */
#include "meta/MainMenuDefaults.h"

#include "meta/PrefKeys.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

bool writeMainMenuDefaults() {
  namespace K = PrefKeys;
  PreferenceStore& store = prefs();
  for (int weapon : {1, 4, 7}) store.setInt(K::weapons_unlocked(weapon), 1);
  if (!store.has(K::LangPrefNew.name)) store.setInt(K::LangPrefNew.name, K::LangPrefNew.first);
  if (!store.has(K::levels_unlocked.name)) store.setInt(K::levels_unlocked.name, K::levels_unlocked.first);
  // Must be asked before the write below, which creates the key; a second call therefore returns
  // false.
  bool firstOpening = !store.has(K::language_selected.name);
  if (firstOpening) store.setInt(K::language_selected.name, K::language_selected.first);
  return firstOpening;
}

}  // namespace rl
