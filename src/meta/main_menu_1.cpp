/*
 * Runs the menu as a set of panels switched on and off by button messages, with choices kept in
 * the preference store. Awake writes the defaults and registers the menu; Start then reads the
 * saved state and picks the opening screen from GameManager1::make_weapon_selection and the saved
 * language key, after which a pending arsenal request can replace it. Level starts put the level,
 * mode or map into GameManager's statics, which the menu shares with the level code, and then go
 * through startLevel, which hands the scene name to the loading panel.
 */
#include "meta/main_menu_1.h"

#include "ads/AdManager.h"
#include "audio/Messages.h"
#include "common/GameManager1.h"
#include "common/PrefKeys.h"
#include "common/SavedProgress.h"
#include "level/GameManager.h"
#include "meta/LevelUnlockedHandler.h"
#include "meta/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PreferenceStore.h"
#include "meta/store_selection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rl {

namespace {
const Vec4 kWhiteTint{1, 1, 1, 1};
const Vec4 kGreenTint{0, 1, 0, 1};

// The levels that open a new chapter, each announced once on arrival.
struct ChapterArrival {
  int level;
  int chapter;
};
// Chapters are 15 levels long, so chapter c opens at level 15 * (c - 1) + 1; chapter 4 gives 46.
constexpr ChapterArrival kArrivals[] = {{16, 2}, {31, 3}, {46, 4}, {61, 5}};
}  // namespace

void main_menu_1::Awake() {
  IsCameDirect = false;
  PreferenceStore::WriteBatch batch(prefs());
  // The three starting weapons are owned again, and the language key exists.
  for (int weapon : {1, 4, 7}) prefs().setInt(PrefKeys::weapons_unlocked(weapon), 1);
  // Unlike the weapons, which are written at every opening, the language is written only when the
  // key is absent, so the player's choice survives.
  if (!prefs().has(PrefKeys::LangPrefNew.name))
    prefs().setInt(PrefKeys::LangPrefNew.name, PrefKeys::LangPrefNew.first);
  current = this;
}

void main_menu_1::OnDestroy() {
  // A newer menu may already have put itself in `current`; the test keeps this one's end from
  // clearing that pointer.
  if (current == this) current = nullptr;
}

void main_menu_1::Start() {
  namespace K = PrefKeys;
  PreferenceStore& store = prefs();
  ads_obj = runtime().findWithTag(AdManager::kTag);

  // A missing key reads as switched on, so a new player starts with music and sound.
  isMusicMute = store.getString(K::Music.name, K::kSwitchedOn) == K::kSwitchedOff;
  isSoundMute = store.getString(K::Sound.name, K::kSwitchedOn) == K::kSwitchedOff;
  // The running volumes are replaced only when a value was saved. The has() test matters: without
  // it the fallback 0 would silence a player who never moved the slider.
  if (store.has(K::sound_value.name)) GameManager1::sound_volume = store.getFloat(K::sound_value.name, 0);
  if (store.has(K::music_value.name)) GameManager1::music_volume = store.getFloat(K::music_value.name, 0);

  if (!store.has(K::levels_unlocked.name)) store.setInt(K::levels_unlocked.name, K::levels_unlocked.first);
  levels_unlocked = unlockedLevel(store);

  if (GameManager1::make_weapon_selection) {
    // Back from a level with "next": open on the level side, announcing a new chapter once.
    IsCameDirect = true;
    // The request is used up here, so the next opening of the menu takes the ordinary branch.
    GameManager1::make_weapon_selection = false;
    bool announced = false;
    for (const ChapterArrival& a : kArrivals) {
      // The match is exact: with 31 levels unlocked and no mark for chapter 3, chapter 3 is
      // announced, while 32 announces nothing. The mark is saved at once, so coming back at 31
      // goes to the level panel instead.
      if (levels_unlocked != a.level || store.has(K::Chap(a.chapter))) continue;
      store.setInt(K::Chap(a.chapter), 1);
      log::info("main menu: chapter {} reached", a.chapter);
      announced = true;
      break;
    }
    show(main_menu_panel, false);
    show(languages_panel, false);
    show(announced ? ChapterSelection : level_selection_panel, true);
  } else {
    IsCameDirect = false;
    // What counts is that the key exists, not its value. It is written as soon as the panel is
    // shown, so a player who leaves without choosing isn't asked again.
    if (store.has(K::language_selected.name)) {
      show(languages_panel, false);
      show(main_menu_panel, true);
    } else {
      // The very first opening: the player picks a language before anything else.
      store.setInt(K::language_selected.name, K::language_selected.first);
      paintLanguageButtons();
      show(languages_panel, true);
      show(main_menu_panel, false);
    }
  }

  if (reopenArsenalModule >= 0) {
    // Back from a test drive: the arsenal again, on the tried weapon's tab.
    const Message<> tabs[] = {msg::meta::AssaultClicked, msg::meta::SniperClicked,
                              msg::meta::GunnerClicked};
    const int module = reopenArsenalModule;
    // Cleared before the range check, so that a module without a tab (3 or more) is dropped
    // instead of being tried again at the next opening. Modules 0, 1 and 2 index the tabs in
    // order; 1 sends SniperClicked.
    reopenArsenalModule = -1;
    if (Weapon_Selection && module <= 2) {
      show(main_menu_panel, false);
      show(languages_panel, false);
      show(Weapon_Selection, true);
      Weapon_Selection->sendMessage(tabs[module]);
    }
  }

  SetLangFromPref();
  Screen::neverSleep = true;
  Screen::orientation = ScreenOrientation::AutoRotation;
  Screen::targetFrameRate = 60;
  refreshCoins();
}

// Reads the saved total, so code that changes the coins has to save them first and then call this.
void main_menu_1::refreshCoins() {
  const int coins = prefs().getInt(PrefKeys::total_coins.name, 0);
  for (auto& t : coinTexts)
    if (t) t->text = std::to_string(coins);
}

void main_menu_1::show(const Ref<GameObject>& panel, bool on) {
  // Panels are optional: an unset one is skipped, which is why the handlers call this without
  // checking.
  if (panel) panel->setActive(on);
}

void main_menu_1::sound(const Message<>& message) {
  // Sounds are messages to the object tagged MainCamera; without one the click is silent and the
  // handler goes on.
  if (GameObject* camera = runtime().findWithTag("MainCamera")) camera->sendMessage(message);
}

// --- navigation ---

void main_menu_1::CompaignClicked() {
  show(main_menu_panel, false);
  show(ChapterSelection, true);
  sound(msg::audio::PlayChapterClick);
}

void main_menu_1::BackOfChapterSelection() {
  show(main_menu_panel, true);
  show(ChapterSelection, false);
  sound(msg::audio::play_back_sound);
}

void main_menu_1::AresenalClicked() {
  show(main_menu_panel, false);
  show(Weapon_Selection, true);
  sound(msg::audio::PlayWeaponClick);
}

void main_menu_1::StoreClicked() {
  show(main_menu_panel, false);
  show(WeaponStorePanel, true);
  sound(msg::audio::Click);
}

void main_menu_1::play_btn_presssed() {
  show(main_menu_panel, false);
  show(level_selection_panel, true);
  sound(msg::audio::Click);
}

void main_menu_1::BackOfModeSelection() {
  show(level_selection_panel, false);
  show(main_menu_panel, true);
  sound(msg::audio::play_back_sound);
}

void main_menu_1::back_of_level_selection_pressed() { BackOfModeSelection(); }

void main_menu_1::back_of_Map_selection_pressed() {
  show(MapSelection, false);
  show(main_menu_panel, true);
  sound(msg::audio::play_back_sound);
}

void main_menu_1::PrimaryWeaponsClicked() {
  show(main_menu_panel, false);
  sound(msg::audio::Click);
}

void main_menu_1::SecondaryWeaponsClicked() {
  show(main_menu_panel, false);
  sound(msg::audio::Click);
}

void main_menu_1::openStoreWeaponSelection() {
  show(StoreWeaponPanel, true);
  show(Weapon_Selection, true);
  show(store_panel, false);
  sound(msg::audio::Click);
}

void main_menu_1::CloseStoreWeaponSelection() {
  if (Weapon_Selection && Weapon_Selection->activeSelf()) show(Weapon_Selection, false);
  sound(msg::audio::Click);
}

void main_menu_1::store_open(int tab) {
  storeTab = tab;
  if (!store_panel) return;
  // The tab is chosen before the store is shown. storeTab above remembers it even when there is no
  // store panel.
  if (auto* store = store_panel->getComponent<store_selection>()) store->openOnTab(tab);
  show(store_panel, true);
  // The store goes back to the screen it was opened from (the last of these that was up).
  for (const Ref<GameObject>& from :
       {main_menu_panel, setting_menu_panel, level_selection_panel, Weapon_Selection, nec_panel}) {
    // Panels that are already down are passed over, so they are never sent to the store as the
    // place to return to.
    if (!from || !from->activeSelf()) continue;
    store_panel->sendMessage(msg::meta::set_prev_panel, from);
    show(from, false);
  }
  sound(msg::audio::Click);
}

void main_menu_1::setting_btn_pressed() {
  show(main_menu_panel, false);
  show(setting_menu_panel, true);
  show_ad_with_date_checker(INTERSTITIALTYPE::SettingsInterstitial);
  sound(msg::audio::Click);
}

void main_menu_1::back_of_setting_pressed() {
  show(setting_menu_panel, false);
  show(main_menu_panel, true);
  sound(msg::audio::play_back_sound);
}

// --- language panel ---

void main_menu_1::paintLanguageButtons() {
  // The button's index is compared with the saved language number: language 2 turns LangObjs[2]
  // green and the others white. Empty entries are skipped but still hold their index.
  const int highlighted = prefs().getInt(PrefKeys::LangPrefNew.name, 1);
  for (std::size_t i = 0; i < LangObjs.size(); ++i) {
    if (!LangObjs[i]) continue;
    if (auto* image = LangObjs[i]->getComponent<Image>())
      image->color = static_cast<int>(i) == highlighted ? kGreenTint : kWhiteTint;
  }
}

void main_menu_1::language_change() {
  paintLanguageButtons();
  show(languages_panel, true);
  show(main_menu_panel, false);
  sound(msg::audio::Click);
}

void main_menu_1::language_has_been_changed(int n) {
  // Saved before repainting, because paintLanguageButtons reads the choice back from the
  // preferences.
  prefs().setInt(PrefKeys::LangPrefNew.name, n);
  paintLanguageButtons();
  show(languages_panel, false);
  show(main_menu_panel, true);
  sound(msg::audio::Click);
}

// Closes the panel without touching the saved language, so the current one stays.
void main_menu_1::OkPressedLanguage() {
  show(languages_panel, false);
  show(main_menu_panel, true);
  sound(msg::audio::Click);
}

// --- level starts ---

void main_menu_1::startLevel(const Ref<GameObject>& panelOnShow) {
  show(panelOnShow, false);
  if (!loading_panel) {
    log::error("main menu: no loading screen; the level can't start");
    return;
  }
  // Shown first, then told what to load: enabling the screen clears loading_text's `loaded`. If
  // that were still true, the loading loop would end at once and the held scene would never be let
  // in.
  loading_panel->setActive(true);
  loading_panel->sendMessage(msg::meta::start_loading, std::string(kLevelScene), SendOptions::RequireReceiver);
}

void main_menu_1::level_btn_pressed(int n) {
  // Only records the choice; level_PLay_btn_pressed starts it later. The static copy outlives the
  // menu when the scene changes.
  level_no = n;
  GameManager::level_no = n;
  sound(msg::audio::Click);
}

void main_menu_1::LevelButtonPressed(Ref<GameObject> slot) {
  auto* handler = slot ? slot->getComponent<LevelUnlockedHandler>() : nullptr;
  if (!handler) {
    log::warn("main menu: a level button without its level; nothing started");
    return;
  }
  // The level comes from the slot's handler, not from the slot's place in the grid, and is stored
  // before startLevel asks for the scene.
  level_no = handler->MyLevel;
  GameManager::level_no = handler->MyLevel;
  startLevel(level_selection_panel);
  sound(msg::audio::PlayLastClick);
}

void main_menu_1::LockButtonPressed() { sound(msg::audio::LockButton); }

void main_menu_1::level_PLay_btn_pressed() {
  startLevel(level_selection_panel);
  sound(msg::audio::Click);
}

void main_menu_1::ModeSelected(int mode) {
  GameManager::ModeNum = mode;
  // Mode 0 replaces the level with the one unlockedLevel gives; other modes keep whatever level
  // was set last.
  if (mode == 0) {
    level_no = unlockedLevel(prefs());
    GameManager::level_no = level_no;
  }
  startLevel(level_selection_panel);
  sound(msg::audio::Click);
}

void main_menu_1::MapSelected(int map) {
  GameManager::MapNum = map;
  level_no = unlockedLevel(prefs());
  GameManager::level_no = level_no;
  startLevel(MapSelection);
  // The menu's own object goes down only after the load was requested. The click still works,
  // since it goes through the camera.
  gameObject().setActive(false);
  sound(msg::audio::Click);
}

// Differs from show_ad_without_date_checker only in the flag passed on. Without an ads object or
// AdManager no ad is asked for and the caller carries on.
void main_menu_1::show_ad_with_date_checker(INTERSTITIALTYPE kind) {
  if (!ads_obj) return;
  if (auto* ads = ads_obj->getComponent<AdManager>()) ads->ShowInterstitial(kind, true);
}

void main_menu_1::show_ad_without_date_checker(INTERSTITIALTYPE kind) {
  if (!ads_obj) return;
  if (auto* ads = ads_obj->getComponent<AdManager>()) ads->ShowInterstitial(kind, false);
}

}  // namespace rl
