/*
 * Builds the save keys that contain a number or an input's name. The exact text is the key, so
 * changing any piece here makes values already saved under the old spelling unreachable. Arguments
 * aren't checked: any number or stat name yields a key.
 */
#include "common/PrefKeys.h"

namespace rl::PrefKeys {

namespace {

std::string join(std::string_view a, int n, std::string_view b = {}) {
  std::string key(a);
  key += std::to_string(n);
  key += b;
  return key;
}

}  // namespace

std::string weapons_unlocked(int weapon) { return join("weapons_unlocked_", weapon); }

std::string weapon_stat(int weapon, std::string_view stat) {
  // For weapon 3 and "damage", join gives "weapon_3_" and the stat is added to it.
  return join("weapon_", weapon, "_") + std::string(stat);
}

// The suffix follows the stat with no underscore, as in "weapon_3_damagescope".
std::string weapon_stat_scope(int weapon, std::string_view stat) { return weapon_stat(weapon, stat) + "scope"; }

std::string secondary_weapon_stat(int index, std::string_view stat) {
  return join("Secondary_weapon_", index, "_") + std::string(stat);
}

std::string gunner_weapon_stat(int index, std::string_view stat) {
  return join("Gunner_weapon_", index, "_") + std::string(stat);
}

std::string weapon_skin(int weapon) { return join("weapon_", weapon, "_skin"); }

// The weapon number leads and the skin number ends the key: weapon 3, skin 1 gives "3_SkinNum1".
std::string skin_num(int weapon, int skin) { return join("", weapon, "_SkinNum") + std::to_string(skin); }

std::string level_gift_weapon(int level) { return join("", level, "weapon"); }

std::string ChapterUnlock(int chapter) { return join("ChapterUnlock", chapter); }

std::string Chap(int chapter) { return join("Chap", chapter); }

std::string level_fail_count(int level) { return join("level_no_", level, "_fail_count"); }

std::string KeyBind(std::string_view input) { return "KeyBind_" + std::string(input); }

std::string PadBind(std::string_view input) { return "PadBind_" + std::string(input); }

bool ownedFromStart(int weapon) { return weapon == 1 || weapon == 4 || weapon == 7; }

}  // namespace rl::PrefKeys
