/*
 * Puts back the same values the declarations start with, so a new field or a changed starting
 * value must be entered in both places.
 */
#include "common/MissionStatics.h"

namespace rl {

void MissionStatics::resetStatics() {
  EnemiesTdm = 40;
  SoldiersKilledByPlayerTDM = 0;
  ModeNum = 0;
  weapon_upgrade_no = 0;
  level_no = 1;
  ChapterNum = 1;
  MapNum = 0;
  heli_destroyed = 0;
  humvee_destroyed = 0;
  soldier_killed = 0;
  player_killed = 0;
  head_shot_count = 0;
  game_end_bool = false;
  SensitivityNew = 2.0f;
  PlayerSpeed = 19.0f;
  Golden_bullet = false;
}

}  // namespace rl
