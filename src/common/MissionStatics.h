#pragma once
// The counters and settings a whole mission shares: class-level statics that live
// across scene loads. The menus set the level and mode, the mission's pieces count
// kills and deaths into them, and the result screens read them back. The game end
// manager (level/GameManager) inherits them, so scene code names them through it.
#include <cstdint>

namespace rl {

struct MissionStatics {
  // Initial values at program start.
  static inline int32_t EnemiesTdm = 40;  // team deathmatch: kills that win, deaths that lose
  static inline int32_t SoldiersKilledByPlayerTDM = 0;
  static inline int32_t ModeNum = 0;  // 0 campaign, 1 team deathmatch
  static inline int32_t weapon_upgrade_no = 0;
  static inline int32_t level_no = 1;
  static inline int32_t ChapterNum = 1;
  static inline int32_t MapNum = 0;  // the map chosen on the map screen
  static inline int32_t heli_destroyed = 0;
  static inline int32_t humvee_destroyed = 0;  // humvees destroyed in this mission
  static inline int32_t soldier_killed = 0;
  static inline int32_t player_killed = 0;
  static inline int32_t head_shot_count = 0;
  static inline bool game_end_bool = false;
  static inline float SensitivityNew = 2.0f;
  static inline float PlayerSpeed = 19.0f;
  static inline bool Golden_bullet = false;  // the next kill goes through the bullet camera

  // Puts every one back to its value at program start (a fresh launch, for tests).
  static void resetStatics();
};

}  // namespace rl
