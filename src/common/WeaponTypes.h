#pragma once
// The modules of a mission and, with the same values, the class of a weapon.
namespace rl {

enum class WeaponTypes : int { Assault = 0, Sniper = 1, Gunner = 2 };

}  // namespace rl
