#pragma once
// Carries the selected weapon and its upgrade levels from the weapon screen into a level.
// One instance for the whole process, created on first use.
#include "common/WeaponTypes.h"

namespace rl {

class game_data {
 public:
  static game_data& instance();

  // Upgrade levels of the selected weapon.
  int ist_clip_size = 1;
  int ist_damage = 1;
  int zoom = 1;  // stability level

  // The weapon equipped for a module; writes 1 the first time a module is asked.
  // A value outside the three modules answers 1 and touches nothing.
  int get_ist_weapon_no(WeaponTypes module);
  // Equips weapon_number for a module: its selection key and its carry key.
  void set_ist_weapon_no(int weapon_number, WeaponTypes module);

 private:
  game_data() = default;
};

}  // namespace rl
