/*
 * Puts the player at the start point on creation, then waits for an event that turns escort
 * placing on. The event only sets flags; the frame update reads them and places one escort a
 * frame, with the count placed so far doubling as the index of the next point.
 */
#include "hud/array_start_pos.h"

#include "hud/InGameGUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace rl {

void array_start_pos::Awake() {
  if (!player_start_pos) return;
  if (GameObject* player = runtime().findWithTag("Player"))
    player->transform().setPosition(player_start_pos->position());
  else
    log::warn("array_start_pos: no object tagged \"Player\" to put at the start");
}

void array_start_pos::spawn_gentle_man() {
  InGameGUI::agent_arrive_or_not = true;
  yes_spawn = true;
}

void array_start_pos::Update() {
  if (!yes_spawn || !is_escape_mission) return;
  // The count is kept, so a repeat of the event after a full run adds no more escorts.
  if (temp_var >= spwan_gentle_man_escape_mission) {
    yes_spawn = false;
    return;
  }
  placeOne();
}

void array_start_pos::placeOne() {
  // Scene data asking for more escorts than it has points, or for a template that is
  // not there, places what it can and stops with a warning.
  const Prefab* escort = runtime().findPrefab(gentle_man);
  // The range is tested before the cast, and an unset point counts as missing: with 3 points and 4
  // escorts wanted, temp_var 3 stops the placing.
  const bool havePoint = temp_var >= 0 && temp_var < static_cast<int32_t>(gentle_man_pos_escape_mission.size()) &&
                         gentle_man_pos_escape_mission[static_cast<std::size_t>(temp_var)];
  if (!escort || !havePoint) {
    log::warn("array_start_pos: escort {} of {} can't be placed ({})", temp_var + 1,
              spwan_gentle_man_escape_mission, escort ? "no point for it" : "no template \"" + gentle_man + "\"");
    yes_spawn = false;
    return;
  }
  runtime().instantiate(*escort, gentle_man_pos_escape_mission[static_cast<std::size_t>(temp_var)]->position(),
                        kIdentityRotation);
  temp_var += 1;
}

}  // namespace rl
