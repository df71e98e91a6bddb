#pragma once
// Every key of the saved player state, with its type and first value, in one place.
// Keys built at run time join fixed texts and decimal numbers (no leading zeros) with
// no other separator. A `first` value is what the key holds when the game first
// writes it, or the fallback its readers pass while it is absent (said where so).
#include <string>
#include <string_view>

namespace rl::PrefKeys {

struct IntKey {
  const char* name;
  int first;
};
struct FloatKey {
  const char* name;
  float first;
};
struct StringKey {
  const char* name;
  const char* first;
};
// Only the key's existence matters; its value is never read.
struct PresenceKey {
  const char* name;
};

// Progress, currency and level statistics.
inline constexpr IntKey levels_unlocked{"levels_unlocked", 1};
inline constexpr IntKey total_coins{"total_coins", 10};  // the release start-up coin default
inline constexpr IntKey RunningLevel{"RunningLevel", 1};  // read with fallback 1
inline constexpr FloatKey PlayerArmour{"PlayerArmour", 300.0f};  // the result sequence's fallback
inline constexpr float kPlayerArmourBodyFallback = 400.0f;  // the player body's fallback
inline constexpr IntKey level_start_count{"level_start_count", 1};
inline constexpr int kFailCountedLevels = 5;  // fail counts exist for levels 1..5 only
inline constexpr int kFailCountFirst = 1;
inline constexpr int kChapterUnlocked = 1;
inline constexpr int kFirstAnnouncedChapter = 2, kLastAnnouncedChapter = 5;

// Weapons, upgrades and skins.
inline constexpr IntKey weapon_sel_1{"weapon_sel_1", 1};
inline constexpr IntKey Second_weapon_sel_1{"Second_weapon_sel_1", 1};
inline constexpr IntKey Gunner_weapon_sel_1{"Gunner_weapon_sel_1", 1};
inline constexpr IntKey MyWeapon{"MyWeapon", 0};  // written by the weapon rack
inline constexpr IntKey Second_MyWeapon{"Second_MyWeapon", 4};
inline constexpr IntKey Gunner_MyWeapon{"Gunner_MyWeapon", 7};
inline constexpr const char* current_weapon = "current_weapon";
inline constexpr const char* Second_current_weapon = "Second_current_weapon";
inline constexpr const char* Gunner_current_weapon = "Gunner_current_weapon";
inline constexpr const char* test_weapon_no = "test_weapon_no";
inline constexpr const char* kStatClipSize = "clipsize";
inline constexpr const char* kStatDamage = "damage";
inline constexpr const char* kStatStability = "stability";
inline constexpr int kStatFirstLevel = 1;
inline constexpr int kSkinOneOwned = 1;

// Consumables and in-level options.
inline constexpr IntKey medic_pack_count{"medic_pack_count", 3};
inline constexpr IntKey air_strike_count{"air_strike_count", 2};
inline constexpr int kConsumableLazyFirst = 1;  // what the HUD writes if still absent
inline constexpr IntKey shield_count{"shield_count", 0};
inline constexpr IntKey armour_selected{"armour_selected", 0};  // set by an armour purchase
inline constexpr IntKey armour_equipped{"armour_equipped", 1};  // set by an armour purchase
inline constexpr IntKey grenade_count{"grenade_count", 2};
inline constexpr IntKey saved_missiles{"saved_missiles", 0};  // read with fallback 0
inline constexpr PresenceKey MedKitUsed{"MedKitUsed"};
inline constexpr IntKey SelectedLoadOut{"SelectedLoadOut", 0};  // read with fallback 0
inline constexpr IntKey AutoShoot{"AutoShoot", 0};

// Settings. "Music"/"Sound" hold "yes" when switched off.
inline constexpr FloatKey music_value{"music_value", 0.5f};
inline constexpr FloatKey sound_value{"sound_value", 0.5f};
inline constexpr StringKey Music{"Music", "no"};
inline constexpr StringKey Sound{"Sound", "no"};
inline constexpr const char* kSwitchedOff = "yes";
inline constexpr const char* kSwitchedOn = "no";
inline constexpr const char* Audio = "Audio";  // never written
inline constexpr FloatKey sen_value{"sen_value", 1.0f};
inline constexpr FloatKey PlayerSen{"PlayerSen", 0.5f};
inline constexpr IntKey language_selected{"language_selected", 1};
// A mission pauses when the window loses focus, unless this holds 0.
inline constexpr IntKey PauseOnFocusLoss{"PauseOnFocusLoss", 1};
// The commander's lines are shown as text at the bottom of the view, unless this holds 0.
inline constexpr IntKey Subtitles{"Subtitles", 1};
// 1: a campaign mission plays the modules its level record weighs, not only the sniper
// post (common/CampaignSettings; while absent, data/config.json's default).
inline constexpr IntKey MixedOperations{"MixedOperations", 0};
// What a PC player sets up (common/PlayerSettings reads them, clamped, with these
// defaults, which are how the game plays without them).
inline constexpr FloatKey FieldOfView{"FieldOfView", 60.0f};  // the view's height in degrees
inline constexpr FloatKey ScopeSen{"ScopeSen", 0.35f};        // look speed kept while scoped
inline constexpr IntKey InvertLook{"InvertLook", 0};          // 1: pushing up looks down
inline constexpr FloatKey PadDeadZone{"PadDeadZone", 0.15f};  // of the pad's sticks
inline constexpr IntKey DisplayMode{"DisplayMode", 0};        // 0 window, 1 borderless, 2 fullscreen
inline constexpr StringKey Resolution{"Resolution", ""};      // "1600x900"; "" the window as opened
inline constexpr IntKey VSync{"VSync", 1};
inline constexpr IntKey FrameRateCap{"FrameRateCap", 0};      // frames a second; 0 no cap
inline constexpr FloatKey InterfaceScale{"InterfaceScale", 1.0f};  // of the mission's HUD
inline constexpr IntKey Shadows{"Shadows", 0};            // the sun's shadows: 1 on, 0 off
inline constexpr IntKey AntiAliasing{"AntiAliasing", 0};  // smoothed edges: 1 on, 0 off
inline constexpr IntKey LangPrefNew{"LangPrefNew", 1};
inline constexpr IntKey LangNum{"LangNum", 1};  // read with fallback 1

// Tutorials and first-time flags.
inline constexpr IntKey tut{"tut", 0};
inline constexpr PresenceKey TutFirstLevel{"TutFirstLevel"};
inline constexpr PresenceKey TutSecondLevel{"TutSecondLevel"};
inline constexpr PresenceKey CutScenePlayed{"CutScenePlayed"};
inline constexpr IntKey Playing_first_time{"Playing_first_time", 0};
inline constexpr IntKey video_watched{"video_watched", 0};
inline constexpr IntKey my_custom_level_fail_tut_purchase{"my_custom_level_fail_tut_purchase", 0};
inline constexpr StringKey stars_value1{"stars_value1", ""};
inline constexpr StringKey stars_value2{"stars_value2", ""};
inline constexpr StringKey stars_value3{"stars_value3", ""};

// Rating and sharing. yes_no_rate_us: -1 ask first, 1 prompts on, 0 the player said no.
inline constexpr const char* yes_no_rate_us = "yes_no_rate_us";
inline constexpr int kRateUsDirect = 1, kRateUsAskFirst = -1, kRateUsDeclined = 0;
inline constexpr IntKey rate_us_pressed{"rate_us_pressed", 0};
inline constexpr IntKey share_us_propmt{"share_us_propmt", 1};  // set after a share

// Consent, country, advertising, and values written but never read.
inline constexpr const char* PlayerConsent = "PlayerConsent";  // 1 agreed, 0 declined
inline constexpr IntKey consent{"consent", -1};
inline constexpr StringKey which_country{"which_country", ""};
inline constexpr const char* CounterForLevelStart = "CounterForLevelStart";
inline constexpr IntKey Admob_ad_count{"Admob_ad_count", 1};
inline constexpr IntKey Vadnet_ad_count{"Vadnet_ad_count", 1};
inline constexpr IntKey Home_ad_count{"Home_ad_count", 1};
inline constexpr IntKey Reward_ad_count{"Reward_ad_count", 1};
// The analytics events waiting to be sent (a JSON list), and the player's switch for
// sending them (1 on, 0 off: nothing kept).
inline constexpr const char* analytics_outbox = "analytics_outbox";
inline constexpr IntKey AnalyticsSending{"AnalyticsSending", 1};
inline constexpr FloatKey fake_loading_time_factor{"fake_loading_time_factor", 6.0f};
inline constexpr FloatKey level_end_total_fps{"level_end_total_fps", 60.0f};

// Kept in the same store by the first-person kit; no game key may take these names.
inline constexpr const char* kKitPlayerLives = "PlayerLives";
inline constexpr const char* kKitGameType = "Game Type";

// Keys built at run time.
std::string weapons_unlocked(int weapon);                  // "weapons_unlocked_3"
std::string weapon_stat(int weapon, std::string_view stat);        // "weapon_3_damage"
std::string weapon_stat_scope(int weapon, std::string_view stat);  // "weapon_3_damagescope"
std::string secondary_weapon_stat(int index, std::string_view stat);  // "Secondary_weapon_2_clipsize"
std::string gunner_weapon_stat(int index, std::string_view stat);     // "Gunner_weapon_2_clipsize"
std::string weapon_skin(int weapon);                       // "weapon_3_skin"
std::string skin_num(int weapon, int skin);                // "3_SkinNum1"
std::string level_gift_weapon(int level);                  // "12weapon"
std::string ChapterUnlock(int chapter);                    // "ChapterUnlock2"
std::string Chap(int chapter);                             // "Chap2"
std::string level_fail_count(int level);                   // "level_no_1_fail_count"
// A named input's control chosen by the player: on the keyboard or mouse, or on a pad.
std::string KeyBind(std::string_view input);                // "KeyBind_Reload"
std::string PadBind(std::string_view input);                // "PadBind_Reload"

// Weapons 1, 4 and 7, the first of each class, are owned from the start.
bool ownedFromStart(int weapon);

}  // namespace rl::PrefKeys
