#pragma once
// Defaults written by their users the first time they look: each reads its key,
// creating it with the first value when it is absent, and returns what is stored.
#include <string_view>

namespace rl::LazyDefaults {

// A weapon card: owned from the start for weapons 1, 4 and 7, not owned otherwise.
int weaponCardOwned(int weapon);
// An upgrade bar's stat level ("weapon_3_damage"), created at the bar's initial level.
int upgradeStatLevel(int weapon, std::string_view stat, int initialLevel = 1);
// A skin card: skin 1 is owned from the start; other skins are only read.
int skinOwned(int weapon, int skin);
// The weapons carried into the sniper and gunner modules at level start.
int secondMyWeapon();
int gunnerMyWeapon();
// The weapon rack at level start: "MyWeapon" 0 and "Second_MyWeapon" 4 when absent.
void weaponRackDefaults();
// The HUD's consumables: 1 med kit and 1 air strike, 0 shields, when still absent.
int medicPackCount();
int airStrikeCount();
int shieldCount();
int autoShoot();
int videoWatched();
// The settings sliders.
float musicValue();
float soundValue();
float senValue();
float playerSen();

}  // namespace rl::LazyDefaults
