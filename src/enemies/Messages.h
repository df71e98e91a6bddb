#pragma once
// The messages answered here (the vehicles and the air strike), each declared once: the
// constant carries the name scene data uses and the type of its argument. The vehicles take
// damage through the kit's own msg::fpskit::ApplyDamage. It holds nothing but names.
#include "platform/core/Message.h"

namespace rl::msg::enemies {

// air_strike_movement
inline constexpr Message<> DistroyIt{"DistroyIt"};

// heli_controller
inline constexpr Message<> explode{"explode"};
inline constexpr Message<int> damage_is{"damage_is"};
inline constexpr Message<> on_fps_main{"on_fps_main"};

// heli_blast
inline constexpr Message<> destory{"destory"};

// enemy_weapon_controller
inline constexpr Message<> start_firing{"start_firing"};

// Damage (a rocket's arrival)
inline constexpr Message<> show_explosion{"show_explosion"};

// bl_Attaker
inline constexpr Message<> kick_up{"kick_up"};

}  // namespace rl::msg::enemies
