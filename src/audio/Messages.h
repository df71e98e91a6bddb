/*
 * Names the cues that pass between game code and the audio components. Each constant ties a string
 * to an argument type, and a component's RL_MESSAGES table pairs the constant with the member
 * function that answers it, as ingame_music and interactive_sound_player do. The constants are
 * grouped by the component that answers them, and the string repeats the constant's own name. Only
 * change_music and play_mans_left carry an argument, an int; the rest are bare signals.
 */
#pragma once
// The messages answered here (the interface sounds and the music), each declared once: the constant
// carries the name scene data uses and the type of its argument. Any game folder may include this
// header to send them; it holds nothing but names.
#include "platform/core/Message.h"

namespace rl::msg::audio {

// ingame_music
inline constexpr Message<int> change_music{"change_music"};

// interactive_sound_player
inline constexpr Message<> barrel_shot_sound{"barrel_shot_sound"};
inline constexpr Message<> heli_destroy_sound_func{"heli_destroy_sound_func"};
// The spelling with one "l" is part of the message name, so changing the string would cut off
// scene data that sends it.
inline constexpr Message<> play_dont_waste_bulet{"play_dont_waste_bulet"};
inline constexpr Message<> play_enemy_die_sound{"play_enemy_die_sound"};
inline constexpr Message<> play_fail{"play_fail"};
inline constexpr Message<> play_fire_sound{"play_fire_sound"};
inline constexpr Message<> play_generic_mission_fail{"play_generic_mission_fail"};
inline constexpr Message<> play_golden_shot{"play_golden_shot"};
inline constexpr Message<> play_head_shot{"play_head_shot"};
inline constexpr Message<> play_kill_em_all{"play_kill_em_all"};
// Ends in the same handler as play_kill_em_all, so either name draws from the same list.
inline constexpr Message<> play_kill_them_all{"play_kill_them_all"};
inline constexpr Message<> play_looser{"play_looser"};
// The argument is a zero-based index into the mans_left clips; a number outside the list is
// ignored.
inline constexpr Message<int> play_mans_left{"play_mans_left"};
inline constexpr Message<> play_mission_accomplished{"play_mission_accomplished"};
inline constexpr Message<> play_open_fire{"play_open_fire"};
// The player sends this to itself, delayed by the length of the current line. Sent from elsewhere,
// it plays whatever queued_clip holds at once and frees the waiting place.
inline constexpr Message<> play_queued{"play_queued"};
inline constexpr Message<> play_random_military_sound{"play_random_military_sound"};
inline constexpr Message<> play_request_air_support{"play_request_air_support"};
inline constexpr Message<> play_shoot_for_head{"play_shoot_for_head"};
inline constexpr Message<> play_spotted_sound{"play_spotted_sound"};
inline constexpr Message<> play_success{"play_success"};
inline constexpr Message<> play_try_again{"play_try_again"};
inline constexpr Message<> play_under_heavyfire{"play_under_heavyfire"};
inline constexpr Message<> play_wave_sound{"play_wave_sound"};
inline constexpr Message<> play_you_spotted{"play_you_spotted"};
inline constexpr Message<> play_youare_notforjob{"play_youare_notforjob"};
inline constexpr Message<> play_youare_notgood{"play_youare_notgood"};
inline constexpr Message<> try_some_othertime{"try_some_othertime"};

// music_sound_on_off
inline constexpr Message<> stop_ingame_play_vic{"stop_ingame_play_vic"};

// play_fx
inline constexpr Message<> Click{"Click"};
inline constexpr Message<> Gift_Play{"Gift_Play"};
inline constexpr Message<> LevelBtn{"LevelBtn"};
inline constexpr Message<> LockButton{"LockButton"};
inline constexpr Message<> NextPrev{"NextPrev"};
inline constexpr Message<> PlayChapterClick{"PlayChapterClick"};
inline constexpr Message<> PlayLastClick{"PlayLastClick"};
inline constexpr Message<> PlayPauseClick{"PlayPauseClick"};
inline constexpr Message<> PlayWeaponClick{"PlayWeaponClick"};
inline constexpr Message<> Play{"Play"};
inline constexpr Message<> PurchaseButton{"PurchaseButton"};
inline constexpr Message<> play_back_sound{"play_back_sound"};
inline constexpr Message<> play_btn_pressed{"play_btn_pressed"};
inline constexpr Message<> play_buy_sound{"play_buy_sound"};
inline constexpr Message<> play_click_sound{"play_click_sound"};
inline constexpr Message<> play_equip_sound{"play_equip_sound"};
inline constexpr Message<> play_medic_sound{"play_medic_sound"};
inline constexpr Message<> play_mission_accomplish_sound{"play_mission_accomplish_sound"};
inline constexpr Message<> play_open_fire_sound{"play_open_fire_sound"};
inline constexpr Message<> play_player_killed_sound{"play_player_killed_sound"};
inline constexpr Message<> play_request_air_strike{"play_request_air_strike"};
// Not the same message as play_under_heavyfire above: the extra underscore makes it a different
// name, in the play_fx group.
inline constexpr Message<> play_under_heavy_fire{"play_under_heavy_fire"};
inline constexpr Message<> play_upgrade_sound{"play_upgrade_sound"};

}  // namespace rl::msg::audio
