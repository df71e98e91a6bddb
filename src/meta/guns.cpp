/*
 * Seeds the weapon's ownership flag on first showing, then picks the locked or owned face from it.
 */
#include "meta/guns.h"

#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

void guns::OnEnable() {
  weapon_string = std::to_string(this_weapon_no);
  const std::string key = PrefKeys::weapons_unlocked(this_weapon_no);
  // An existing flag is left alone, so a weapon saved as owned stays owned.
  if (!prefs().has(key)) prefs().setInt(key, PrefKeys::ownedFromStart(this_weapon_no) ? 1 : 0);
  showFaces();
}

bool guns::owned() const { return prefs().getInt(PrefKeys::weapons_unlocked(this_weapon_no), 0) != 0; }

void guns::showFaces() {
  const bool own = owned();
  if (unlocked_obj) unlocked_obj->setActive(own);
  if (locked_obj) locked_obj->setActive(!own);
}

}  // namespace rl
