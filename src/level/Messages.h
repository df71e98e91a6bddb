/*
 * Declares the mission flow's messages as compile-time constants, grouped by the class that
 * answers them. The type in the angle brackets is the argument a sender has to supply, and empty
 * brackets mean there is none. Each string repeats its constant's name exactly, odd spellings
 * included; because scene data refers to the string, changing one breaks the link to scenes that
 * still use the old name. The constants are inline, so many source files can include the header
 * and share one definition of each.
 */
#pragma once
// The messages answered here (the mission's flow: the wave system, the level starter, the game end
// manager), each declared once: the constant carries the name scene data uses and the type of its
// argument. Any game folder may include this header to send them; it holds nothing but names.
#include "platform/core/Message.h"

namespace rl::msg::level {

// EnemyWaveSystem
inline constexpr Message<> AllowAirStrike{"AllowAirStrike"};
inline constexpr Message<bool> EnemyDiedNew{"EnemyDiedNew"};
// The vehicle messages HeliKilled, HumveeKilled and TankKilled carry an int, while EnemyDiedNew
// carries a bool.
inline constexpr Message<int> HeliKilled{"HeliKilled"};
inline constexpr Message<int> HumveeKilled{"HumveeKilled"};
inline constexpr Message<bool> MakeAllEnemies{"MakeAllEnemies"};
// The spelling is part of the name that scene data uses, so it has to stay as it is.
inline constexpr Message<> MakeEneiesAllowAttack{"MakeEneiesAllowAttack"};
inline constexpr Message<> MakeEnemiesDisableAfterGameFail{"MakeEnemiesDisableAfterGameFail"};
inline constexpr Message<> PlayAfterGunnerSound{"PlayAfterGunnerSound"};
inline constexpr Message<> PlayAfterSniperSound{"PlayAfterSniperSound"};
inline constexpr Message<> PlayBeforeGunnerSound{"PlayBeforeGunnerSound"};
inline constexpr Message<> PlayBeforeSniperSound{"PlayBeforeSniperSound"};
inline constexpr Message<> ScopePressed{"ScopePressed"};
// Takes a bool, unlike its sniper counterpart below, which takes no argument.
inline constexpr Message<bool> SpawnGunnerEnemies_CombinedGamePlay{
    "SpawnGunnerEnemies_CombinedGamePlay"};
// GunnerHandler calls the wave system's method of this name directly, after it has set
// GunnerEnemyPoints to the station's own points.
inline constexpr Message<> SpawnMachineGunEnemiesNew{"SpawnMachineGunEnemiesNew"};
inline constexpr Message<> SpawnSniperEnemies_CombinedGamePlay{
    "SpawnSniperEnemies_CombinedGamePlay"};
inline constexpr Message<> StartAllEnemiesHuntPlayer{"StartAllEnemiesHuntPlayer"};
inline constexpr Message<> StartAllEnemies{"StartAllEnemies"};
inline constexpr Message<> StopAllEnemies{"StopAllEnemies"};
inline constexpr Message<int> TankKilled{"TankKilled"};

// game_starter
inline constexpr Message<> CompanionDiedTdm{"CompanionDiedTdm"};
inline constexpr Message<> DoTapToStartThings{"DoTapToStartThings"};
inline constexpr Message<> OnCanvas{"OnCanvas"};
inline constexpr Message<> RespawnPlayer{"RespawnPlayer"};
inline constexpr Message<bool> SpawnPlayerForAssault{"SpawnPlayerForAssault"};
inline constexpr Message<bool> SpawnPlayerForGunner{"SpawnPlayerForGunner"};
inline constexpr Message<bool> SpawnPlayerForSniper{"SpawnPlayerForSniper"};
inline constexpr Message<> WeaponSitched{"WeaponSitched"};
inline constexpr Message<> env_effect{"env_effect"};
inline constexpr Message<int> show_ad_with_date_checker{"show_ad_with_date_checker"};
inline constexpr Message<int> show_ad_without_date_checker{"show_ad_without_date_checker"};
inline constexpr Message<> start_the_game{"start_the_game"};

// GameManager
inline constexpr Message<> CallGameFail{"CallGameFail"};
inline constexpr Message<> CallGameWon{"CallGameWon"};
inline constexpr Message<> MoveDeathReplayCam{"MoveDeathReplayCam"};
inline constexpr Message<> game_lost_called{"game_lost_called"};
inline constexpr Message<> game_won_called{"game_won_called"};
inline constexpr Message<> player_dead{"player_dead"};
inline constexpr Message<> send_msg_for_game_end{"send_msg_for_game_end"};

}  // namespace rl::msg::level
