/*
 * Gives each saved value a getter that can also write: an absent key is first stored with its
 * starting value, then read back, so merely asking may change the save. The int and float helpers
 * do this for all the getters but one case, skins other than skin 1, which are read without
 * creating a key.
 */
#include "common/LazyDefaults.h"

#include "common/PrefKeys.h"
#include "platform/prefs/PreferenceStore.h"

#include <string>

namespace rl::LazyDefaults {

namespace {

int intOrCreate(const std::string& key, int first) {
  if (!prefs().has(key)) prefs().setInt(key, first);
  return prefs().getInt(key);
}

float floatOrCreate(const PrefKeys::FloatKey& key) {
  if (!prefs().has(key.name)) prefs().setFloat(key.name, key.first);
  return prefs().getFloat(key.name);
}

}  // namespace

int weaponCardOwned(int weapon) {
  // Weapon 4 on a fresh save stores and returns 1, weapon 3 stores and returns 0; once the key
  // exists the starting rule no longer matters.
  return intOrCreate(PrefKeys::weapons_unlocked(weapon), PrefKeys::ownedFromStart(weapon) ? 1 : 0);
}

int upgradeStatLevel(int weapon, std::string_view stat, int initialLevel) {
  return intOrCreate(PrefKeys::weapon_stat(weapon, stat), initialLevel);
}

int skinOwned(int weapon, int skin) {
  std::string key = PrefKeys::skin_num(weapon, skin);
  if (skin == 1) return intOrCreate(key, PrefKeys::kSkinOneOwned);
  return prefs().getInt(key);
}

int secondMyWeapon() { return intOrCreate(PrefKeys::Second_MyWeapon.name, PrefKeys::Second_MyWeapon.first); }
int gunnerMyWeapon() { return intOrCreate(PrefKeys::Gunner_MyWeapon.name, PrefKeys::Gunner_MyWeapon.first); }

void weaponRackDefaults() {
  // Called for the writes alone, so the values handed back are dropped.
  intOrCreate(PrefKeys::MyWeapon.name, PrefKeys::MyWeapon.first);
  intOrCreate(PrefKeys::Second_MyWeapon.name, PrefKeys::Second_MyWeapon.first);
}

// The first value here is 1, not the 3 held in medic_pack_count.first, so whichever code writes
// the absent key first decides the starting count.
int medicPackCount() { return intOrCreate(PrefKeys::medic_pack_count.name, PrefKeys::kConsumableLazyFirst); }
int airStrikeCount() { return intOrCreate(PrefKeys::air_strike_count.name, PrefKeys::kConsumableLazyFirst); }
int shieldCount() { return intOrCreate(PrefKeys::shield_count.name, PrefKeys::shield_count.first); }
int autoShoot() { return intOrCreate(PrefKeys::AutoShoot.name, PrefKeys::AutoShoot.first); }
int videoWatched() { return intOrCreate(PrefKeys::video_watched.name, PrefKeys::video_watched.first); }

float musicValue() { return floatOrCreate(PrefKeys::music_value); }
float soundValue() { return floatOrCreate(PrefKeys::sound_value); }
float senValue() { return floatOrCreate(PrefKeys::sen_value); }
float playerSen() { return floatOrCreate(PrefKeys::PlayerSen); }

}  // namespace rl::LazyDefaults
