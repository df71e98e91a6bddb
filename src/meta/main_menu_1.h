#pragma once
// The main menu's controller: owns the menu's panels and routes between them, opens on
// the level side after a finished level's "next" (announcing a newly reached chapter),
// shows the language panel on the very first opening, and starts levels.
#include "ads/AdTypes.h"
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rl {

class GameObject;
class Image;
class Text;

class main_menu_1 : public Component {
 public:
  static constexpr const char* kLevelScene = "1";

  // The menu on show, for screens that need to reach it (the reward panel).
  static inline main_menu_1* current = nullptr;
  // Whether the menu was opened on return from a level (nobody reads it).
  static inline bool IsCameDirect = false;
  // Back from the test drive: the arsenal opens again on this module's tab (−1: no).
  static inline int reopenArsenalModule = -1;

  Ref<GameObject> main_menu_panel, setting_menu_panel, level_selection_panel, Weapon_Selection,
      Weapon_Upgrade_panel, languages_panel, store_panel, nec_panel, rate_us_panel, share_panel,
      want_to_rate, reward_panel, MapSelection, ChapterSelection, WeaponStorePanel,
      StoreWeaponPanel, loading_panel, PrimaryWeapons, SecondaryWeapons;
  std::vector<Ref<GameObject>> LangObjs;  // the language buttons, index = language number
  // The settings screen's package-language buttons (each with a SetLanguage), one shown at
  // a time; index = "LangNum", entry 0 is none.
  std::vector<Ref<GameObject>> PackageLangObjs;
  Ref<GameObject> ads_obj;
  int level_no = 1;
  int levels_unlocked = 1;
  bool isMusicMute = false;
  bool isSoundMute = false;
  bool once = false;
  bool first_time = false;
  int CurrLang = 1;
  int mission_no = 1;
  // The coin counters on the menu's screens.
  std::vector<Ref<Text>> coinTexts;
  // The share panel's line that says what sharing did.
  Ref<Text> share_message;
  // The store tab last opened.
  int storeTab = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- navigation ---
  void CompaignClicked();
  void BackOfChapterSelection();
  void AresenalClicked();
  void StoreClicked();
  void play_btn_presssed();
  void BackOfModeSelection();
  void back_of_level_selection_pressed();
  void back_of_Map_selection_pressed();
  void PrimaryWeaponsClicked();
  void SecondaryWeaponsClicked();
  void openStoreWeaponSelection();
  void CloseStoreWeaponSelection();
  void store_open(int tab);
  void setting_btn_pressed();
  void back_of_setting_pressed();
  // --- settings switches (main_menu_1_settings.cpp) ---
  // Flip the music / sound switch, save it ("yes" = off), set the running flag, and
  // tell the switch's picture ("sprite_swap" / "sprite_swap2").
  void music_clicked(Ref<GameObject> toggle);
  void sound_clicked(Ref<GameObject> toggle);
  // --- language panel ---
  void language_change();
  void language_has_been_changed(int n);
  void OkPressedLanguage();
  // (main_menu_1_language.cpp)
  void language_selection_panel(int n);
  void LangUpButtonPressed();
  void LangDownButtonPressed();
  void SetLangFromPref();
  // --- leaving, rating, sharing (main_menu_1_prompts.cpp) ---
  // The back / quit of the menu: the like-question once, then the rating dialog, or quit.
  void exit();
  void yes_or_no(int answer);
  void show_pop_up();
  void rate_us_btn_pressed();
  void more_game_pressed();
  void open_more_games1();
  void privacy_btn();
  void fb_btn();
  void share_game();
  void share_close_main_menu_pressed();
  // --- level starts ---
  void level_btn_pressed(int n);
  void LevelButtonPressed(Ref<GameObject> slot);
  void LockButtonPressed();
  void level_PLay_btn_pressed();
  void ModeSelected(int mode);
  void MapSelected(int map);

  void show_ad_with_date_checker(INTERSTITIALTYPE kind);
  void show_ad_without_date_checker(INTERSTITIALTYPE kind);
  void refreshCoins();

  RL_MESSAGES(main_menu_1, {msg::meta::CompaignClicked, &main_menu_1::CompaignClicked},
              {msg::meta::BackOfChapterSelection, &main_menu_1::BackOfChapterSelection},
              {msg::meta::AresenalClicked, &main_menu_1::AresenalClicked},
              {msg::meta::StoreClicked, &main_menu_1::StoreClicked},
              {msg::meta::play_btn_presssed, &main_menu_1::play_btn_presssed},
              {msg::meta::BackOfModeSelection, &main_menu_1::BackOfModeSelection},
              {msg::meta::back_of_level_selection_pressed, &main_menu_1::back_of_level_selection_pressed},
              {msg::meta::back_of_Map_selection_pressed, &main_menu_1::back_of_Map_selection_pressed},
              {msg::meta::setting_btn_pressed, &main_menu_1::setting_btn_pressed},
              {msg::meta::back_of_setting_pressed, &main_menu_1::back_of_setting_pressed},
              {msg::meta::music_clicked, &main_menu_1::music_clicked},
              {msg::meta::sound_clicked, &main_menu_1::sound_clicked},
              {msg::meta::level_btn_pressed, &main_menu_1::level_btn_pressed},
              {msg::meta::LevelButtonPressed, &main_menu_1::LevelButtonPressed},
              {msg::meta::LockButtonPressed, &main_menu_1::LockButtonPressed},
              {msg::meta::level_PLay_btn_pressed, &main_menu_1::level_PLay_btn_pressed},
              {msg::meta::ModeSelected, &main_menu_1::ModeSelected},
              {msg::meta::MapSelected, &main_menu_1::MapSelected},
              {msg::meta::store_open, &main_menu_1::store_open},
              {msg::meta::PrimaryWeaponsClicked, &main_menu_1::PrimaryWeaponsClicked},
              {msg::meta::SecondaryWeaponsClicked, &main_menu_1::SecondaryWeaponsClicked},
              {msg::meta::openStoreWeaponSelection, &main_menu_1::openStoreWeaponSelection},
              {msg::meta::CloseStoreWeaponSelection, &main_menu_1::CloseStoreWeaponSelection},
              {msg::meta::language_change, &main_menu_1::language_change},
              {msg::meta::language_has_been_changed, &main_menu_1::language_has_been_changed},
              {msg::meta::OkPressedLanguage, &main_menu_1::OkPressedLanguage},
              {msg::meta::language_selection_panel, &main_menu_1::language_selection_panel},
              {msg::meta::LangUpButtonPressed, &main_menu_1::LangUpButtonPressed},
              {msg::meta::LangDownButtonPressed, &main_menu_1::LangDownButtonPressed},
              {msg::meta::SetLangFromPref, &main_menu_1::SetLangFromPref},
              {msg::meta::exit, &main_menu_1::exit}, {msg::meta::yes_or_no, &main_menu_1::yes_or_no},
              {msg::meta::show_pop_up, &main_menu_1::show_pop_up},
              {msg::meta::rate_us_btn_pressed, &main_menu_1::rate_us_btn_pressed},
              {msg::meta::more_game_pressed, &main_menu_1::more_game_pressed},
              {msg::meta::open_more_games1, &main_menu_1::open_more_games1},
              {msg::meta::privacy_btn, &main_menu_1::privacy_btn}, {msg::meta::fb_btn, &main_menu_1::fb_btn},
              {msg::meta::share_game, &main_menu_1::share_game},
              {msg::meta::share_close_main_menu_pressed, &main_menu_1::share_close_main_menu_pressed})

 private:
  void show(const Ref<GameObject>& panel, bool on);
  void sound(const Message<>& message);
  void paintLanguageButtons();
  void showPackageLanguage(int n);
  void stepPackageLanguage(int step);
  void startLevel(const Ref<GameObject>& panelOnShow);
};

}  // namespace rl
