#pragma once
// The upgrade levels the save holds for the weapons of the player's rack.
#include "platform/fpskit/WeaponRack.h"

namespace rl {

// Weapon number `weapon`'s levels: "weapon_<i>_clipsize", "_damage" and "_stability"
// (a level never bought reads as 0, which the rack takes as level 1).
WeaponRack::UpgradeLevels savedUpgradeLevels(int weapon);

}  // namespace rl
