/*
 * Pairs message names with argument types as compile-time constants, which senders pass to calls
 * such as sendMessage() and receivers list in RL_MESSAGES beside the method that answers.
 * ChapterClicked shows the pattern: a Message<int> answered by a method that takes an int. A
 * constant can be renamed in code alone, but its string has to stay in step with the scene data.
 * Being inline constexpr, each constant is one shared object however many source files include it.
 */
#pragma once
// The messages answered here (the start-up, the loading screen and the menus), each declared once:
// the constant carries the name scene data uses and the type of its argument. Any game folder may
// include this header to send them; it holds nothing but names.
//
// Answered by more than one component: back_pressed (store_selection, weapon_selection,
// weapons_upgrade), minus (NewSlider, music_value, sensitivity_value, sound_value), plus
// (NewSlider, music_value, sensitivity_value, sound_value), set_prev_panel (NotEnoughCoinsNotice,
// store_selection, reward_coins), start_loading (loading_text, preloadingscene).
#include "platform/core/Message.h"

#include <string>

namespace rl::msg::meta {

// langauge_panels
inline constexpr Message<> next_lang_btn_click{"next_lang_btn_click"};
inline constexpr Message<> prev_lang_btn_click{"prev_lang_btn_click"};

// rate_us_panel
inline constexpr Message<> rate_us_pressed{"rate_us_pressed"};
// A separate message from `rate_us_pressed`, and from `rate_us_btn_pressed` in the main menu
// group; three similar names, none of which stands in for another.
inline constexpr Message<> rate_us_ingame_pressed{"rate_us_ingame_pressed"};
inline constexpr Message<> close_ingame_pressed{"close_ingame_pressed"};
inline constexpr Message<> close_main_menu_pressed{"close_main_menu_pressed"};

// ChapterSelection
inline constexpr Message<int> ChapterClicked{"ChapterClicked"};

// inventory
inline constexpr Message<> upgradePressed{"upgradePressed"};

// level_next_controller
inline constexpr Message<> next_btn_click{"next_btn_click"};
// Spelled `pre_`, while the language and weapon counterparts use `prev_`; the string has to keep
// this form.
inline constexpr Message<> pre_btn_click{"pre_btn_click"};

// loading_text
inline constexpr Message<> Hide_Banner{"Hide_Banner"};
// The spelling `onlick` is part of the name; correcting it here alone would part it from the scene
// data that uses it.
inline constexpr Message<> onlick_next_pressed{"onlick_next_pressed"};
inline constexpr Message<> start_loading_loaded{"start_loading_loaded"};
// Takes a text, unlike `start_loading_loaded`. Two components answer it, so a change of argument
// type has to reach both handlers.
inline constexpr Message<std::string> start_loading{"start_loading"};

// main_menu_1
inline constexpr Message<> AresenalClicked{"AresenalClicked"};
inline constexpr Message<> BackOfChapterSelection{"BackOfChapterSelection"};
inline constexpr Message<> BackOfModeSelection{"BackOfModeSelection"};
inline constexpr Message<> CloseStoreWeaponSelection{"CloseStoreWeaponSelection"};
inline constexpr Message<> CompaignClicked{"CompaignClicked"};
// Carries an object, whereas `level_btn_pressed` in this same group carries an int.
inline constexpr Message<Ref<GameObject>> LevelButtonPressed{"LevelButtonPressed"};
inline constexpr Message<> LockButtonPressed{"LockButtonPressed"};
inline constexpr Message<int> MapSelected{"MapSelected"};
inline constexpr Message<int> ModeSelected{"ModeSelected"};
inline constexpr Message<> OkPressedLanguage{"OkPressedLanguage"};
inline constexpr Message<> PrimaryWeaponsClicked{"PrimaryWeaponsClicked"};
inline constexpr Message<> SecondaryWeaponsClicked{"SecondaryWeaponsClicked"};
inline constexpr Message<> StoreClicked{"StoreClicked"};
inline constexpr Message<> back_of_Map_selection_pressed{"back_of_Map_selection_pressed"};
inline constexpr Message<> back_of_level_selection_pressed{"back_of_level_selection_pressed"};
inline constexpr Message<> back_of_setting_pressed{"back_of_setting_pressed"};
inline constexpr Message<> language_change{"language_change"};
// Carries an int, while `language_change` above carries nothing, so swapping the two also changes
// what the handler must accept.
inline constexpr Message<int> language_has_been_changed{"language_has_been_changed"};
// The capital L in `PLay` belongs to the string as well as to the constant.
inline constexpr Message<> level_PLay_btn_pressed{"level_PLay_btn_pressed"};
inline constexpr Message<int> level_btn_pressed{"level_btn_pressed"};
// A Ref can be empty, as the null tests on Ref members in this folder show, so a receiver should
// test the object before using it.
inline constexpr Message<Ref<GameObject>> music_clicked{"music_clicked"};
inline constexpr Message<> openStoreWeaponSelection{"openStoreWeaponSelection"};
// Written with three s's. `play_btn_pressed` in the store_selection group has two and is a
// different message, so a slip of one letter still compiles but sends the wrong one.
inline constexpr Message<> play_btn_presssed{"play_btn_presssed"};
inline constexpr Message<> setting_btn_pressed{"setting_btn_pressed"};
inline constexpr Message<Ref<GameObject>> sound_clicked{"sound_clicked"};
// Takes an int; `open_store` in the weapon_selection group is a different message with no
// argument.
inline constexpr Message<int> store_open{"store_open"};
inline constexpr Message<int> language_selection_panel{"language_selection_panel"};
inline constexpr Message<> LangUpButtonPressed{"LangUpButtonPressed"};
inline constexpr Message<> LangDownButtonPressed{"LangDownButtonPressed"};
inline constexpr Message<> SetLangFromPref{"SetLangFromPref"};
// The namespace keeps this apart from the C library's exit(). A using-directive for msg::meta
// could make a bare `exit` ambiguous.
inline constexpr Message<> exit{"exit"};
// An int, not a bool, so the handler's parameter has to be an int too.
inline constexpr Message<int> yes_or_no{"yes_or_no"};
inline constexpr Message<> show_pop_up{"show_pop_up"};
inline constexpr Message<> rate_us_btn_pressed{"rate_us_btn_pressed"};
inline constexpr Message<> more_game_pressed{"more_game_pressed"};
inline constexpr Message<> open_more_games1{"open_more_games1"};
inline constexpr Message<> privacy_btn{"privacy_btn"};
inline constexpr Message<> fb_btn{"fb_btn"};
inline constexpr Message<> share_game{"share_game"};
inline constexpr Message<> share_close_main_menu_pressed{"share_close_main_menu_pressed"};

// music_value
inline constexpr Message<> minus{"minus"};
// Declared once, like `minus`, though four components answer it; a new argument type would touch
// all of them. Write it qualified, since std::plus and std::minus share these names.
inline constexpr Message<> plus{"plus"};

// NotEnoughCoinsNotice
inline constexpr Message<> OkPressed{"OkPressed"};
// Also answered by components outside this group, so its argument cannot be changed for one of
// them alone.
inline constexpr Message<Ref<GameObject>> set_prev_panel{"set_prev_panel"};

// reward_coins
inline constexpr Message<> ok_pressed{"ok_pressed"};

// preloadingscene
inline constexpr Message<> now_start{"now_start"};
inline constexpr Message<int> yes_consent{"yes_consent"};

// pvpMode
inline constexpr Message<> nextPressed{"nextPressed"};
inline constexpr Message<> prevPressed{"prevPressed"};

// RewardWeaponImages
inline constexpr Message<int> WeaponToOn{"WeaponToOn"};

// SkinWeaponLockUnlock
inline constexpr Message<> ApplyClicked{"ApplyClicked"};
// Carries a text, while `ApplyClicked` beside it carries nothing.
inline constexpr Message<std::string> BuyClicked{"BuyClicked"};

// SkinWeaponsHandler
inline constexpr Message<int> SkinButtonClicked{"SkinButtonClicked"};

// sprite_switch
inline constexpr Message<> sprite_swap2{"sprite_swap2"};
// Differs from `sprite_swap2` only by the digit, yet each has its own string and needs its own
// handler entry.
inline constexpr Message<> sprite_swap{"sprite_swap"};

// store_selection
inline constexpr Message<int> AirStrikeBuuttonClicked{"AirStrikeBuuttonClicked"};
// The doubled u in `Buutton`, here and in the line above, is in the strings too and must be kept
// in both places.
inline constexpr Message<int> MedicBuuttonClicked{"MedicBuuttonClicked"};
// Three components answer this one, so what happens depends on which object it is sent to.
inline constexpr Message<> back_pressed{"back_pressed"};
inline constexpr Message<int> button_active_click{"button_active_click"};
inline constexpr Message<Ref<GameObject>> buy_air_strike_pack{"buy_air_strike_pack"};
inline constexpr Message<Ref<GameObject>> buy_armour_pack{"buy_armour_pack"};
inline constexpr Message<Ref<GameObject>> buy_shield_pack{"buy_shield_pack"};
inline constexpr Message<Ref<GameObject>> buy_medic_pack{"buy_medic_pack"};
inline constexpr Message<> get_count_of_items{"get_count_of_items"};
inline constexpr Message<int> panel_active_click{"panel_active_click"};
inline constexpr Message<> play_btn_pressed{"play_btn_pressed"};
// Carries an object just as `set_prev_panel` does, but under another name, so a handler for one
// does not answer the other.
inline constexpr Message<Ref<GameObject>> prev_panel_rec{"prev_panel_rec"};
inline constexpr Message<int> set_active_panel_no{"set_active_panel_no"};

// StorePanels
inline constexpr Message<> add{"add"};
inline constexpr Message<> sub{"sub"};

// SwitchPanelHandler
inline constexpr Message<> OffThisPanel{"OffThisPanel"};
// A shorter name than `OffThisPanel`, but a message of its own.
inline constexpr Message<> OffThis{"OffThis"};

// weapon_selection
inline constexpr Message<> BackOfSkinsPressed{"BackOfSkinsPressed"};
// Takes an object, while `buy_weapon` in this group takes a text.
inline constexpr Message<Ref<GameObject>> BuyThisWeapon{"BuyThisWeapon"};
inline constexpr Message<int> SkinsPressed{"SkinsPressed"};
inline constexpr Message<int> Test_Weapon{"Test_Weapon"};
inline constexpr Message<> back_of_upgrade{"back_of_upgrade"};
inline constexpr Message<std::string> buy_weapon{"buy_weapon"};
inline constexpr Message<> next_pressed{"next_pressed"};
// Carries an int although `prev_weapon_btn_click` carries nothing; the pair is not symmetrical, so
// their handlers need different signatures.
inline constexpr Message<int> next_weapon_btn_click{"next_weapon_btn_click"};
inline constexpr Message<> next_weapon{"next_weapon"};
inline constexpr Message<> open_store{"open_store"};
inline constexpr Message<> prev_weapon_btn_click{"prev_weapon_btn_click"};
inline constexpr Message<> set_game_data_values{"set_game_data_values"};
inline constexpr Message<int> upgrade_weapon{"upgrade_weapon"};

// WeaponStoreCombined
inline constexpr Message<> AirStrikeClicked{"AirStrikeClicked"};
inline constexpr Message<> AssaultClicked{"AssaultClicked"};
// Not the same text as `back_pressed`; `OkPressed` and `ok_pressed` are likewise two messages that
// differ in how they are written.
inline constexpr Message<> BackPressed{"BackPressed"};
inline constexpr Message<> GunnerClicked{"GunnerClicked"};
inline constexpr Message<> MedkitClicked{"MedkitClicked"};
inline constexpr Message<> SniperClicked{"SniperClicked"};

// clip_size_manager
inline constexpr Message<int> set_bullet_active{"set_bullet_active"};

// Sent by the weapon upgrades' back button to the objects a scene may tag
// "forced_failed_tut" and "custom_banner"; no scene of the game has them today.
inline constexpr Message<> SwitchNext{"SwitchNext"};
// As with `SwitchNext`, a sender has to cope with finding no object under the tag.
inline constexpr Message<> screen_change{"screen_change"};

}  // namespace rl::msg::meta
