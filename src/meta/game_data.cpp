/*
 * Maps a weapon module to its pair of preference keys and equips through them, while the upgrade
 * levels live only in memory, in the one shared instance.
 */
#include "meta/game_data.h"

#include "platform/prefs/PreferenceStore.h"

namespace rl {

namespace {

struct ModuleKeys {
  const char* selection;
  const char* carry;
};

// The enum's value is the index, so the rows must stay in WeaponTypes order. Null means no such
// module, and both callers check for it.
const ModuleKeys* keysFor(WeaponTypes module) {
  static const ModuleKeys keys[] = {
      {"weapon_sel_1", "MyWeapon"},
      {"Second_weapon_sel_1", "Second_MyWeapon"},
      {"Gunner_weapon_sel_1", "Gunner_MyWeapon"},
  };
  int index = static_cast<int>(module);
  return index >= 0 && index < 3 ? &keys[index] : nullptr;
}

}  // namespace

game_data& game_data::instance() {
  static game_data data;
  return data;
}

int game_data::get_ist_weapon_no(WeaponTypes module) {
  const ModuleKeys* keys = keysFor(module);
  if (!keys) return 1;
  PreferenceStore& store = prefs();
  if (!store.has(keys->selection)) store.setInt(keys->selection, 1);
  return store.getInt(keys->selection);
}

void game_data::set_ist_weapon_no(int weapon_number, WeaponTypes module) {
  const ModuleKeys* keys = keysFor(module);
  if (!keys) return;
  // The getter reads only the selection key, so both keys are written together to agree.
  prefs().setInt(keys->selection, weapon_number);
  prefs().setInt(keys->carry, weapon_number);
}

}  // namespace rl
