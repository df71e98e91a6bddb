#pragma once
// The messages answered here (the in-game GUI and its panels), each declared once: the constant
// carries the name scene data uses and the type of its argument. Any game folder may include this
// header to send them; it holds nothing but names.
#include "platform/core/Message.h"

namespace rl::msg::hud {

// envDark
inline constexpr Message<> PlayAudio{"PlayAudio"};

// health_bar_controller
inline constexpr Message<int> change_health{"change_health"};

// InGameGUI
inline constexpr Message<> AutoShootButtonPressed{"AutoShootButtonPressed"};
inline constexpr Message<> ContinuePressed{"ContinuePressed"};
inline constexpr Message<> GetAutoShootFromPref{"GetAutoShootFromPref"};
inline constexpr Message<Ref<GameObject>> GiftOkPressed{"GiftOkPressed"};
inline constexpr Message<> OffHeadShot{"OffHeadShot"};
inline constexpr Message<> PlayHeadShot{"PlayHeadShot"};
inline constexpr Message<> UpdateDeathCounts{"UpdateDeathCounts"};
inline constexpr Message<> UpdateLoadOutGui{"UpdateLoadOutGui"};
inline constexpr Message<> air_strike_pressed{"air_strike_pressed"};
inline constexpr Message<> buy_button_pressed{"buy_button_pressed"};
inline constexpr Message<> check_is_heyzap_avail{"check_is_heyzap_avail"};
inline constexpr Message<> close_reward_panel{"close_reward_panel"};
inline constexpr Message<> coins_add_pressed{"coins_add_pressed"};
inline constexpr Message<> failed_panel{"failed_panel"};
inline constexpr Message<bool> game_is_ended{"game_is_ended"};
inline constexpr Message<> home_btn_pressed{"home_btn_pressed"};
inline constexpr Message<> make_game_end_mode{"make_game_end_mode"};
inline constexpr Message<> medi_kit_pressed{"medi_kit_pressed"};
inline constexpr Message<> shield_pressed{"shield_pressed"};
inline constexpr Message<> next_button_pressed{"next_button_pressed"};
inline constexpr Message<> ok_pressed_doubled{"ok_pressed_doubled"};
inline constexpr Message<> ok_pressed_share_added_coins{"ok_pressed_share_added_coins"};
inline constexpr Message<> open_more_games{"open_more_games"};
inline constexpr Message<> oprn_rate_check{"oprn_rate_check"};
inline constexpr Message<> paused_btn_pressed{"paused_btn_pressed"};
inline constexpr Message<> rate_us_pressed{"rate_us_pressed"};
inline constexpr Message<> refresh_values{"refresh_values"};
inline constexpr Message<> restart_btn_pressed{"restart_btn_pressed"};
inline constexpr Message<> resume_pressed{"resume_pressed"};
inline constexpr Message<> reward_video_add_coins{"reward_video_add_coins"};
inline constexpr Message<> share_close_btn{"share_close_btn"};
inline constexpr Message<> share_game{"share_game"};
inline constexpr Message<> simple_share{"simple_share"};
inline constexpr Message<> start_play{"start_play"};
inline constexpr Message<> success_effect_completed{"success_effect_completed"};
inline constexpr Message<> update_soldier_killed{"update_soldier_killed"};
inline constexpr Message<int> yes_or_no{"yes_or_no"};

// show_values
inline constexpr Message<> show{"show"};

// store_item_controller
inline constexpr Message<> OffOanel{"OffOanel"};
inline constexpr Message<> bombard_enemies{"bombard_enemies"};
inline constexpr Message<> calculate_variable_values{"calculate_variable_values"};
inline constexpr Message<> use_medic_kit{"use_medic_kit"};
inline constexpr Message<> use_shield{"use_shield"};
inline constexpr Message<> OffShieldPanel{"OffShieldPanel"};

// LodoutHandler
inline constexpr Message<int> OnLoadOutsPanels{"OnLoadOutsPanels"};
inline constexpr Message<> OFFLoadOut{"OFFLoadOut"};

// PainFade answers the kit's msg::fpskit::FadeIn.

// array_start_pos
inline constexpr Message<> spawn_gentle_man{"spawn_gentle_man"};

// radial_slider_zoom
inline constexpr Message<float> value_change{"value_change"};
inline constexpr Message<int> not_move_at_this_id{"not_move_at_this_id"};

// Sent by radial_slider_zoom to the player's object (the finger on the slider does not turn
// the view, then may again) and to the object tagged "gun" (the zoom in percent).
inline constexpr Message<> now_move{"now_move"};
inline constexpr Message<int> do_not_move{"do_not_move"};
inline constexpr Message<float> fov_radial_slider_value{"fov_radial_slider_value"};

}  // namespace rl::msg::hud
