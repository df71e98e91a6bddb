/*
 * Runs the mission's HUD: its counters, its buttons, the pause, and the result with its coins and
 * unlocks. Kill counts come from GameManager's statics, while coins, unlocks and settings live in
 * the preferences. Consumables are used by messages to the store controller, and the scene is left
 * through the loading screen. The first call to game_is_ended starts resultSequence, which settles
 * and saves the reward before it waits, then leads to the campaign panels or the team scoreboard.
 */
#include "hud/InGameGUI.h"

#include "ads/AdManager.h"
#include "audio/Messages.h"
#include "combat/MakeCrossHairRed.h"
#include "common/StoreTabs.h"
#include "hud/Messages.h"
#include "meta/Messages.h"
#include "platform/core/InterfaceRef.h"
#include "common/GameManager1.h"
#include "common/GameShare.h"
#include "common/Langauge_Changer_UI_Text.h"
#include "common/links.h"
#include "common/PrefKeys.h"
#include "common/SavedProgress.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace rl {
namespace {

constexpr const char* kMainMenu = "main_menu";

// An unset panel is skipped, so a scene may leave out the ones it doesn't use.
void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

void write(const Ref<Text>& t, int value) {
  if (t) t->text = std::to_string(value);
}

// Gives an empty reference when there is no object or no child, which show() then ignores.
Ref<GameObject> firstChild(const Ref<GameObject>& o) {
  Transform* child = o ? o->transform().child(0) : nullptr;
  return child ? Ref<GameObject>(&child->gameObject()) : Ref<GameObject>();
}

}  // namespace

GameManager* InGameGUI::manager() const {
  return getComponent<GameManager>();
}

// Sounds are messages to the object tagged MainCamera. requireReceiver also decides whether a
// missing camera is logged or passed over quietly.
void InGameGUI::sound(const Message<>& message, bool requireReceiver) {
  GameObject* camera = runtime().findWithTag("MainCamera");
  if (!camera) {
    if (requireReceiver) log::error("InGameGUI: no main camera to play \"{}\"", message.name());
    return;
  }
  camera->sendMessage(
      message, requireReceiver ? SendOptions::RequireReceiver : SendOptions::DontRequireReceiver);
}

void InGameGUI::showInterstitial(int type, bool dateChecker) {
  if (!ads_obj) return;
  if (AdManager* ads = ads_obj->getComponent<AdManager>())
    ads->ShowInterstitial(static_cast<INTERSTITIALTYPE>(type), dateChecker);
}

// --- creation and first frame ---

void InGameGUI::Awake() {
  UpdateDeathCounts();
  Mode = kPlaying;
  // A desktop has no screen sleep or rotation to manage; the radar is the HUD's, if any.
  if (!Radar)
    if (GameObject* hud = runtime().findWithTag("HudCanvas"))
      if (Transform* radar = hud->transform().find("Radar")) Radar = &radar->gameObject();
  show(Radar, true);
}

void InGameGUI::Start() {
  show(AirStrikeEnvImpact, false);
  // A working copy for the payout and the unlock; next_button_pressed raises it and writes it back
  // to the static.
  level_no = GameManager::level_no;
  if (GameObject* o = runtime().findWithTag("store_item_controller")) store_controller = o;
  if (GameObject* o = runtime().findWithTag(AdManager::kTag)) ads_obj = o;
  // Written only when absent, so a saved value survives.
  if (!prefs().has(PrefKeys::video_watched.name))
    prefs().setInt(PrefKeys::video_watched.name, PrefKeys::video_watched.first);
  agent_arrive_or_not = false;
  UpdateDeathCounts();
  // Until the consumables controller is in the scene, the counts come straight from the save.
  if (!store_controller)
    set_items_gui_values(prefs().getInt(PrefKeys::air_strike_count.name),
                         prefs().getInt(PrefKeys::medic_pack_count.name),
                         prefs().getInt(PrefKeys::shield_count.name));
}

// --- counters and banner ---

void InGameGUI::UpdateDeathCounts() {
  // Our kills against the enemy's: in that pairing, whatever the names say.
  write(PlayerDeathsCount, GameManager::soldier_killed);
  write(EnemyDeathCount, GameManager::player_killed);
}

// The end panel copies the text of the in-play counter, so it changes only when both are set.
void InGameGUI::update_soldier_killed() {
  write(enemies_killed_count, GameManager::soldier_killed);
  if (enemies_killed_count && game_end_enimies_killed_count)
    game_end_enimies_killed_count->text = enemies_killed_count->text;
}

void InGameGUI::PlayHeadShot() {
  // Off and on again so the banner's animation starts over; the earlier hide still fires.
  show(HeadShotBanner, false);
  if (HeadShotImage) HeadShotImage->setEnabled(true);
  show(HeadShotBanner, true);
  invoke(msg::hud::OffHeadShot, kHeadShotSeconds);
}

void InGameGUI::OffHeadShot() {
  show(HeadShotBanner, false);
}

// Keeps the counts as well as drawing them: the consumable buttons decide by these totals whether
// to use an item or open the store.
void InGameGUI::set_items_gui_values(int air_strikes, int medic_packs, int shields) {
  total_air_strikes = air_strikes;
  total_medic_packs = medic_packs;
  total_shields = shields;
  write(air_strike_count, air_strikes);
  write(medi_kit_count, medic_packs);
  write(shield_count, shields);
}

void InGameGUI::refresh_values() {
  if (store_controller) store_controller->sendMessage(msg::hud::calculate_variable_values);
}

// --- auto-shoot ---

void InGameGUI::allowAutoShoot(bool allowed) {
  // Remembered here even when there is no script to pass it to.
  autoShootAllowed_ = allowed;
  if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = allowed;
}

void InGameGUI::setAutoShootLook(const ImageLook& look) {
  if (!AutoShootImage) return;
  AutoShootImage->sprite = look.sprite;
  AutoShootImage->color = look.color;
}

// wasOn is taken before Active flips. If auto-shoot was on, the press saves 0, clears Active and
// shows the off look.
void InGameGUI::AutoShootButtonPressed() {
  const bool wasOn = Active;
  if (Active) {
    allowAutoShoot(false);
    prefs().setInt(PrefKeys::AutoShoot.name, 0);
  } else {
    prefs().setInt(PrefKeys::AutoShoot.name, 1);
    allowAutoShoot(true);
  }
  Active = !Active;
  show(FireButton, true);
  setAutoShootLook(wasOn ? OffAutoShootSprite : OnAutoShootSprite);
  sound(msg::audio::Click);
}

// On the first run this saves 0, so auto-shoot starts switched off; any other saved number than 0
// counts as on.
void InGameGUI::GetAutoShootFromPref() {
  if (!prefs().has(PrefKeys::AutoShoot.name)) prefs().setInt(PrefKeys::AutoShoot.name, 0);
  if (prefs().getInt(PrefKeys::AutoShoot.name) != 0) {
    allowAutoShoot(true);
    Active = true;
    setAutoShootLook(OnAutoShootSprite);
  } else {
    allowAutoShoot(false);
    Active = false;
    setAutoShootLook(OffAutoShootSprite);
  }
  show(FireButton, true);
}

// --- pause and the way out ---

void InGameGUI::showInPlayHud(bool on) {
  // Only the first child of GamePlayCanvas is switched; the canvas itself stays as it is.
  show(firstChild(GamePlayCanvas), on);
  show(GamePLayUiCanvas, on);
}

// Active is left alone while shooting is forbidden, because resume_pressed restores the permission
// from it.
void InGameGUI::paused_btn_pressed() {
  allowAutoShoot(false);
  showInterstitial(static_cast<int>(INTERSTITIALTYPE::PauseInterstitial), false);
  showInPlayHud(false);
  if (WaveSystem) WaveSystem->StopAllEnemies();
  show(pause_panel, true);
  // Stops scaled time, so each way out of the pause has to set the scale back to 1.
  runtime().time().setTimeScale(0.0f);
  Mode = kPaused;
  sound(msg::audio::PlayPauseClick);
}

void InGameGUI::resume_pressed() {
  runtime().time().setTimeScale(1.0f);
  Mode = kPlaying;
  show(pause_panel, false);
  if (WaveSystem) WaveSystem->StartAllEnemies();
  // The toggle decides, not whatever was allowed before the pause.
  allowAutoShoot(Active);
  showInPlayHud(true);
  sound(msg::audio::Click);
}

// The screen is switched on before it gets the message, and with no screen the mission simply goes
// on.
void InGameGUI::loadVia(const Message<>& message) {
  if (!loading_obj) {
    log::error("InGameGUI: no loading screen; staying in the mission");
    return;
  }
  show(loading_obj, true);
  loading_obj->sendMessage(message, SendOptions::RequireReceiver);
}

void InGameGUI::loadVia(const Message<std::string>& message, const std::string& scene) {
  if (!loading_obj) {
    log::error("InGameGUI: no loading screen; staying in the mission");
    return;
  }
  show(loading_obj, true);
  loading_obj->sendMessage(message, scene, SendOptions::RequireReceiver);
}

void InGameGUI::restart_btn_pressed() {
  // The scale is a runtime setting that a pause leaves at 0, so it is put back before loading
  // begins.
  runtime().time().setTimeScale(1.0f);
  loadVia(msg::meta::start_loading_loaded);
  sound(msg::audio::Click);
  prefs().setInt(PrefKeys::Playing_first_time.name, 0);
}

void InGameGUI::home_btn_pressed() {
  runtime().time().setTimeScale(1.0f);
  loadVia(msg::meta::start_loading, kMainMenu);
  sound(msg::audio::Click);
  prefs().setInt(PrefKeys::Playing_first_time.name, 0);
}

void InGameGUI::next_button_pressed() {
  runtime().time().setTimeScale(1.0f);
  level_no += 1;
  // The static outlives this scene's objects, which is how the raised number gets past the scene
  // change: after level 4 it is 5.
  GameManager::level_no = level_no;
  // The main menu then opens on the level side, once.
  GameManager1::make_weapon_selection = true;
  loadVia(msg::meta::start_loading, kMainMenu);
  sound(msg::audio::Click);
}

void InGameGUI::start_play() {
  runtime().time().setTimeScale(1.0f);
  // Through the loading screen like every scene change; straight away when there is none.
  if (loading_obj)
    loadVia(msg::meta::start_loading_loaded);
  else
    runtime().loadScene(runtime().activeSceneName());
}

// --- store and consumables ---

void InGameGUI::openStore(int page, const Ref<GameObject>& returnTo) {
  if (!store_panel) {
    log::warn("InGameGUI: no store panel in this scene");
    return;
  }
  // The tab is chosen before the panel appears; a store without StoreTabs still opens, on whatever
  // page it has.
  if (auto tabs = InterfaceRef<StoreTabs>::on(*store_panel)) tabs->openOnTab(page);
  show(store_panel, true);
  // Tells the store which panel to bring back when it closes.
  store_panel->sendMessage(msg::meta::set_prev_panel, returnTo);
}

void InGameGUI::buy_button_pressed() {
  if (store_panel) {
    show(store_panel, true);
    store_panel->sendMessage(msg::meta::set_prev_panel, level_fail_panel);
  }
  show(level_fail_panel, false);
  sound(msg::audio::play_click_sound);
}

// With none left the press leads to the store instead. Otherwise AirStrikePressed is set before
// the request goes out, so further presses do nothing while it stays set.
void InGameGUI::air_strike_pressed() {
  if (total_air_strikes <= 0) {
    openStore(StoreTabs::kAirStrikeTab, ingame_penel);
    return;
  }
  if (AirStrikePressed) return;
  if (!store_controller) {
    // Nothing would fly, and nothing would ever re-allow the button.
    log::warn("InGameGUI: no consumables controller; the air strike can't be called");
    return;
  }
  AirStrikePressed = true;
  show(AirStrikeEnvImpact, true);
  store_controller->sendMessage(msg::hud::bombard_enemies);
  sound(msg::audio::play_request_air_strike);
}

// The count is not lowered here; the controller is only asked to use a kit.
void InGameGUI::medi_kit_pressed() {
  if (total_medic_packs > 0) {
    if (store_controller)
      store_controller->sendMessage(msg::hud::use_medic_kit);
    else
      log::warn("InGameGUI: no consumables controller; the med kit can't be used");
    return;
  }
  openStore(StoreTabs::kMedKitTab, ingame_penel);
}

void InGameGUI::shield_pressed() {
  if (total_shields <= 0) {
    openStore(StoreTabs::kShieldTab, ingame_penel);
    return;
  }
  if (store_controller)
    store_controller->sendMessage(msg::hud::use_shield);
  else
    log::warn("InGameGUI: no consumables controller; the shield can't be used");
  sound(msg::audio::Click);
}

void InGameGUI::UpdateLoadOutGui() {
  // With three sets, a saved 5 falls back to 0 for display while the preference keeps its 5.
  int i = prefs().getInt(PrefKeys::SelectedLoadOut.name, PrefKeys::SelectedLoadOut.first);
  if (i < 0 || i >= static_cast<int>(WeaponButtons.size())) {
    log::warn("InGameGUI: saved loadout {} doesn't exist; showing loadout 0", i);
    i = 0;
  }
  for (const auto& set : WeaponButtons) show(set, false);
  // The empty test is needed because the fallback index 0 doesn't exist in an empty list.
  if (!WeaponButtons.empty()) show(WeaponButtons[i], true);
}

// --- rating and sharing ---

void InGameGUI::oprn_rate_check() {
  // A saved answer other than these two, such as declined, shows nothing.
  const int answer = prefs().getInt(PrefKeys::yes_no_rate_us);
  if (answer == PrefKeys::kRateUsAskFirst)
    show(want_to_rate, true);
  else if (answer == PrefKeys::kRateUsDirect)
    check_is_heyzap_avail();
}

// Decides by level while the player has not yet pressed rate: levels 1, 3 and 6 show the panel, 4
// and 5 hide it. Once he has pressed it, the panel stays hidden at every level. The first case is
// the one that leaves rate_us_iterator unchanged.
void InGameGUI::check_is_heyzap_avail() {
  const int pressed =
      prefs().getInt(PrefKeys::rate_us_pressed.name, PrefKeys::rate_us_pressed.first);
  const int level = GameManager::level_no;
  if (pressed == 0 && level == 1) {
    should_show_rate_us = true;
    show(rate_us_panel_, true);
  } else if (pressed != 0 || level % 3 != 0) {
    rate_us_iterator += 1;
    show(rate_us_panel_, false);
    show(share_us_panel, false);
  } else {
    rate_us_iterator += 1;
    should_show_rate_us = false;
    show(rate_us_panel_, true);
  }
}

// An answer of 0 saves a refusal and 1 saves consent and goes on to the level check; any other
// value just closes the question.
void InGameGUI::yes_or_no(int answer) {
  show(want_to_rate, false);
  if (answer == 0) {
    // The mission has no rate-us checker to hand over to: the answer is only saved.
    prefs().setInt(PrefKeys::yes_no_rate_us, PrefKeys::kRateUsDeclined);
  } else if (answer == 1) {
    prefs().setInt(PrefKeys::yes_no_rate_us, PrefKeys::kRateUsDirect);
    check_is_heyzap_avail();
  }
  sound(msg::audio::Click);
}

void InGameGUI::openLink(const std::string& link, const char* what) {
  // The game's configured addresses stand in for links the scene left empty.
  links::ensureLoaded();
  // The label also picks the fallback: "rate-us" takes the rating link, and any other label the
  // more-games link.
  const std::string& address =
      !link.empty() ? link : std::string_view(what) == "rate-us" ? links::rate_us_link : links::more_games_link;
  links::open(address, what);
}

void InGameGUI::openShareSheet() {
  const bool copied = shareTheGame();
  // The thank-you says where the link went (or shows it, when there is no clipboard).
  if (!share_added_coins) return;
  // Looks exactly two levels down, for grandchildren named "Message", so moving that text deeper
  // or higher in the panel would leave it unchanged.
  for (Transform* child : share_added_coins->transform().children())
    for (Transform* part : child->children())
      if (part->gameObject().name() == "Message")
        if (auto* text = part->gameObject().getComponent<Text>()) {
          if (copied)
            Langauge_Changer_UI_Text::on(*text).show("The game's link is on your clipboard. Paste it to a friend.");
          else
            Langauge_Changer_UI_Text::on(*text).show("Send this link to a friend: {}", links::rate_us_link);
        }
}

void InGameGUI::rate_us_pressed() {
  openLink(rate_us_link, "rate-us");
  // This saved 1 is what keeps check_is_heyzap_avail from showing the panel again.
  prefs().setInt(PrefKeys::rate_us_pressed.name, 1);
  sound(msg::audio::Click);
}

void InGameGUI::success_effect_completed() {
  if (GameManager::level_no > 3) oprn_rate_check();
}

// The reward is added twice on purpose: to the saved purse, and to the mission's total that the
// end panel shows.
void InGameGUI::share_game() {
  prefs().setInt(PrefKeys::share_us_propmt.name, PrefKeys::share_us_propmt.first);
  openShareSheet();
  prefs().setInt(PrefKeys::total_coins.name,
                 addClamped(prefs().getInt(PrefKeys::total_coins.name), kShareCoins));
  total_coins = addClamped(total_coins, kShareCoins);
  write(game_end_total_coins, total_coins);
  sound(msg::audio::Click);
  show(share_us_panel, false);
  show(share_added_coins, true);
  sound(msg::audio::Click);
}

void InGameGUI::simple_share() {
  openShareSheet();
  sound(msg::audio::Click);
}

void InGameGUI::share_close_btn() {
  show(share_us_panel, false);
  sound(msg::audio::Click);
}

void InGameGUI::ok_pressed_share_added_coins() {
  show(share_us_panel, false);
  show(share_added_coins, false);
  sound(msg::audio::Click);
}

void InGameGUI::ok_pressed_doubled() {
  show(doubled_panel, false);
  sound(msg::audio::Click);
}

void InGameGUI::open_more_games() {
  openLink(more_games_link, "more-games");
}

void InGameGUI::coins_add_pressed() {
  show(not_enough_panel, true);
}

void InGameGUI::GiftOkPressed(Ref<GameObject> panel) {
  show(panel, false);
  IsGiftShown = false;
  sound(msg::audio::Click);
}

// The required click sound logs an error when no main camera exists. The message sent at the end
// shares its name with the local show() helper but is a separate thing, and it goes only to
// objects active in the scene.
void InGameGUI::close_reward_panel() {
  show(reward_panel, false);
  if (not_enough_panel && not_enough_panel->activeSelf()) show(not_enough_panel, false);
  show(store_panel, true);
  sound(msg::audio::Click, true);
  // Every coin and consumable display redraws itself.
  for (GameObject* o : runtime().allObjects())
    if (o->activeInHierarchy()) o->sendMessage(msg::hud::show);
}

void InGameGUI::ContinuePressed() {
  show(CharShowPanel, false);
  show(VictoryPanelAfterCharShow, true);
  sound(msg::audio::Click);
}

// --- the end of the mission ---

void InGameGUI::game_is_ended(bool won) {
  prefs().setInt(PrefKeys::Playing_first_time.name, 0);
  // The first result stands: a loss reported after a win changes neither game_status nor the
  // payout.
  if (is_game_ended) return;
  is_game_ended = true;
  game_status = won;
  log::info("mission {} (level {}, {} kills)", won ? "won" : "lost", level_no,
            GameManager::soldier_killed);
  // An end that arrives while paused would otherwise wait on a frozen clock forever.
  if (Mode == kPaused) {
    runtime().time().setTimeScale(1.0f);
    Mode = kPlaying;
  }
  startSequence("result", resultSequence());
  // Mode turns to ended one second later, so until then it still reads as playing.
  invoke(msg::hud::make_game_end_mode, 1.0f);
  // The mission's end manager on this object marks the end and has the commander say it.
  gameObject().sendMessage(won ? msg::level::game_won_called : msg::level::game_lost_called,
                           SendOptions::DontRequireReceiver);
}

void InGameGUI::make_game_end_mode() {
  Mode = kEnded;
}

// Works out the reward, saves it on a win, and then splits by result and by mode. The sums and
// saves come before any wait, so leaving during the pause loses nothing.
Sequence InGameGUI::resultSequence() {
  PreferenceStore& store = prefs();
  // The result's writes go to disk together, before the first pause.
  PreferenceStore::WriteBatch batch(store);
  store.setInt(PrefKeys::TutFirstLevel.name, 1);
  store.setInt(PrefKeys::TutSecondLevel.name, 1);
  allowAutoShoot(false);
  showInPlayHud(false);

  soldier_killed = GameManager::soldier_killed;
  head_shot_count = GameManager::head_shot_count;
  // infantry_units_killed holds the destroyed humvees here, whatever its name says, and they pay 5
  // coins each.
  infantry_units_killed = GameManager::humvee_destroyed;
  heli_destroyed = GameManager::heli_destroyed;
  // One roll sets the price of a soldier for the whole mission. At 22, with 10 soldiers, 2
  // humvees, 1 helicopter and 3 head shots, the sum is 220 + 10 + 10 + 15 = 255.
  const int r = Random::range(20, 24);
  // In 64 bits, held to an int: counts and level numbers come from outside.
  const long long earned = 5LL * infantry_units_killed + 1LL * r * soldier_killed + 10LL * heli_destroyed +
                           5LL * head_shot_count;
  total_coins = addClamped(earned, 0);
  // Before the main menu has ever run (a mission opened directly) level 1 is the newest.
  const int unlocked = unlockedLevel(store);
  write(game_end_head_shot_count, head_shot_count);
  // The bonus is for the newest level only, so a replay of an older one gets none; level 4 adds
  // 40, making 295 of the 255 above.
  if (level_no >= unlocked) total_coins = addClamped(total_coins, 5LL * level_no + 20);

  const bool campaign = GameManager::ModeNum == 0;
  if (game_status) {
    // A win doubles the sum, so 295 becomes 590, and that doubled figure is what goes into the
    // purse.
    total_coins = addClamped(total_coins, total_coins);
    store.setInt(PrefKeys::total_coins.name, addClamped(store.getInt(PrefKeys::total_coins.name), total_coins));
    const int now = unlockedLevel(store);
    // Unlocks one level at most: with 4 unlocked, winning 4 makes it 5, while winning 2 leaves it
    // at 4.
    if (level_no >= now) store.setInt(PrefKeys::levels_unlocked.name, addClamped(now, 1));

    const int gift = GameManager::level_no;
    // The flag is cleared when the level's gift was already given, the level lies outside the
    // list, or its slot is empty; otherwise it keeps its value.
    if (store.has(PrefKeys::level_gift_weapon(gift)) || gift < 0 ||
        gift >= static_cast<int>(GiftWeaponPanel.size()) || !GiftWeaponPanel[gift])
      IsGiftShown = false;

    const int running = store.getInt(PrefKeys::RunningLevel.name, PrefKeys::RunningLevel.first) + 1;
    store.setInt(PrefKeys::RunningLevel.name, running);
    // Each sixth win raises the saved armour by a tenth of its current value, so 100 becomes 110
    // and later 121.
    if (running % 6 == 0)
      store.setFloat(
          PrefKeys::PlayerArmour.name,
          store.getFloat(PrefKeys::PlayerArmour.name, PrefKeys::PlayerArmour.first) * 1.1f);
    // The batch lives in the coroutine's frame, so without this call it would stay open through
    // the waits below.
    batch.end();
    show(pause_panel, false);
    show(scrath_panel, false);

    if (campaign) {
      show(Weapons, false);
      show(Player, false);
      show(TdmSuccessPanel, false);
      if (VocalAudioSource)
        if (auto clip = Random::pick(GoodJobClip); clip && *clip)
          VocalAudioSource->playOneShot(*clip);
      co_await Seconds(0.5);
      campaignSuccessPanel();
    } else {
      switchOffAllEnemies();
      if (VocalAudioSource && VictoryClip) VocalAudioSource->playOneShot(VictoryClip);
      // Set before the wait, so it already holds during the 2.75 seconds until the scoreboard
      // comes up.
      if (GameManager* m = manager()) m->GameEndedStopShooting = true;
      co_await Seconds(2.75);
      teamScoreboard(true);
    }
    co_return;
  }

  // Lost: nothing is paid or unlocked.
  batch.end();
  // total_coins was worked out above, but on this path it is neither doubled nor saved.
  switchOffAllEnemies();
  show(pause_panel, false);
  show(scrath_panel, false);
  if (campaign) {
    show(death_effect, true);
    show(Cross_hair, false);
    // The death effect plays for 2.2 seconds, then failed_panel removes it and shows the fail
    // panel.
    invoke(msg::hud::failed_panel, 2.2f);
    co_return;
  }
  if (GameManager* m = manager()) m->GameEndedStopShooting = true;
  co_await Seconds(2.75);
  teamScoreboard(false);
}

// Shared by a campaign win and a team win, so a change here shows in both modes.
void InGameGUI::campaignSuccessPanel() {
  showInterstitial(static_cast<int>(INTERSTITIALTYPE::LevelEndInterstitial), false);
  show(level_success_panel, true);
  write(game_end_total_coins, total_coins);
  write(game_end_enimies_killed_count, GameManager::soldier_killed);
  write(game_end_head_shot_count, GameManager::head_shot_count);
  if (GameManager::level_no >= 3) oprn_rate_check();
}

// Fills rows 0 to 3 with the player and his companions and rows 4 to 7 with the enemy, then shows
// the character panel first; ContinuePressed swaps it for the one after.
void InGameGUI::teamScoreboard(bool victory) {
  show(Player, false);
  show(CompaignSuccessPanel, false);
  // Each list has its own length check, so a scene may supply fewer texts than there are rows.
  auto entry = [this](std::size_t i, int value) {
    if (i < TextsForFillingUp.size()) write(TextsForFillingUp[i], value);
    if (i < CharShowTexts.size()) write(CharShowTexts[i], value);
  };
  entry(0, GameManager::SoldiersKilledByPlayerTDM);

  // The companions' share of the team's kills, made up to look like a match.
  const int d = GameManager::EnemiesTdm - GameManager::SoldiersKilledByPlayerTDM;
  int a, b;
  if (d > 5) {
    // With d = 20 and a = 6, b is drawn from 1 to 10 and the third companion gets the rest, at
    // least 4.
    a = Random::range(1, d - 4);                          // [1, d - 3)
    b = d - a - 3 > 1 ? Random::range(1, d - a - 4) : 1;  // [1, d - a - 3), or 1 when empty
  } else {
    // Too few kills for the random split, so they are halved: 5 gives 2, 1 and 2.
    a = d / 2;
    b = (d - a) / 2;
  }
  entry(1, a);
  entry(2, b);
  entry(3, d - a - b);

  const int p = GameManager::player_killed;
  // Each row takes half of what remains and the last takes the rest, so 10 kills show as 5, 2, 1
  // and 2.
  const int e4 = p / 2, e5 = (p - e4) / 2, e6 = (p - e4 - e5) / 2, e7 = p - e4 - e5 - e6;
  const int enemy[] = {e4, e5, e6, e7};
  for (std::size_t k = 0; k < 4; ++k)
    if (4 + k < TextsForFillingUp.size()) write(TextsForFillingUp[4 + k], enemy[k]);

  show(VictoryTextOnCharShowPanel, victory);
  show(VictoryTextOnVictoryPanelAfterCharShow, victory);
  show(DefeatTextOnCharShowPanel, !victory);
  show(DefeatTextOnVictoryPanelAfterCharShow, !victory);
  show(TdmSuccessPanel, true);
  show(CharShowPanel, true);
  show(VictoryPanelAfterCharShow, false);
  write(PlayerDeaths, GameManager::soldier_killed);
  write(EnemyDeaths, GameManager::player_killed);

  if (victory) {
    campaignSuccessPanel();
  } else {
    // A defeat uses the same level_success_panel, but without writing the coin total or asking for
    // a rating.
    showInterstitial(static_cast<int>(INTERSTITIALTYPE::LevelEndInterstitial), false);
    show(level_success_panel, true);
  }
}

void InGameGUI::failed_panel() {
  showInterstitial(static_cast<int>(INTERSTITIALTYPE::LevelEndInterstitial), false);
  // Hides the tagged objects themselves, unlike switchOffAllEnemies, which leaves them in view and
  // stops their agents and rifles.
  for (GameObject* o : runtime().findObjectsWithTag("Flesh")) o->setActive(false);
  show(death_effect, false);
  show(level_fail_panel, true);
}

void InGameGUI::switchOffAllEnemies() {
  // The hit zones carry the tag; the soldier's agent and rifle sit on his root above them.
  for (GameObject* o : runtime().findObjectsWithTag("Flesh")) {
    // Several hit zones can lead to the same soldier; setting the same values again does no harm.
    if (NpcAgent* agent = o->getComponentInParent<NpcAgent>()) {
      agent->allowAttack = false;
      agent->setEnabled(false);
    }
    if (NpcShooter* shooter = o->getComponentInParent<NpcShooter>()) shooter->setEnabled(false);
  }
}

void InGameGUI::reward_video_add_coins() {
  // Pays the mission's total once more, and must come before the doubling below: with 590 earned,
  // the purse gains 590 and the panel shows 1180.
  prefs().setInt(PrefKeys::total_coins.name, addClamped(prefs().getInt(PrefKeys::total_coins.name), total_coins));
  show(doubled_panel, true);
  total_coins = addClamped(total_coins, total_coins);
  write(double_coins_text, total_coins);
  write(game_end_total_coins, total_coins);
}

}  // namespace rl
