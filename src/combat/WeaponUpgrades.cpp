/*
 * Builds a weapon's upgrade levels from three integers in the preference store; the level saved
 * under the stability key fills the rack's ammo field.
 */
#include "combat/WeaponUpgrades.h"

#include "common/PrefKeys.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

WeaponRack::UpgradeLevels savedUpgradeLevels(int weapon) {
  const PreferenceStore& store = prefs();
  WeaponRack::UpgradeLevels levels;
  levels.clipSize = store.getInt(PrefKeys::weapon_stat(weapon, PrefKeys::kStatClipSize));
  levels.damage = store.getInt(PrefKeys::weapon_stat(weapon, PrefKeys::kStatDamage));
  levels.ammo = store.getInt(PrefKeys::weapon_stat(weapon, PrefKeys::kStatStability));
  return levels;
}

}  // namespace rl
