#pragma once
// The start of an escape mission, as its scene data sets it: at creation the player
// (the object tagged "Player") is moved to `player_start_pos`; the scene's event
// `spawn_gentle_man` then marks the agent as arrived for the in-game GUI and, in an
// escape mission, places the escorts to be led out, one a frame, at their points.
// The other fields are the older missions' tuning, kept for their scene data.
#include "hud/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rl {

class Transform;

class array_start_pos : public Component {
 public:
  bool is_prisonor_level = false;
  bool is_simple_level = false;
  bool multiple_agent = false;
  std::vector<Ref<Transform>> array_enemy_pos;
  std::vector<int32_t> level_elements;
  Ref<Transform> player_start_pos;
  Vec3 rot_x_limits{-360.0f, 360.0f, 0.0f};
  Vec3 rot_y_limits{-360.0f, 360.0f, 0.0f};
  bool should_not_fog = false;
  Vec2 speed_of_bird{3.5f, 5.0f};
  float speed_of_chasing = 4.0f;
  std::string mission_text = "Type Your Text here";
  float total_time = 0.0f;
  bool is_escape_mission = false;
  std::vector<Ref<Transform>> gentle_man_pos_escape_mission;
  std::string gentle_man;                    // the escort's template (prefab name)
  int32_t spwan_gentle_man_escape_mission = 0;  // escorts to place
  int32_t temp_var = 0;                         // escorts placed so far
  bool yes_spawn = false;                       // placing has been started
  float wait_for_attack = 0.0f;
  int32_t enemy_health_value = 100;
  bool enemy_responed = true;

  void Awake() override;
  void Update() override;

  void spawn_gentle_man();

  RL_MESSAGES(array_start_pos, {msg::hud::spawn_gentle_man, &array_start_pos::spawn_gentle_man})

 private:
  void placeOne();
};

}  // namespace rl
