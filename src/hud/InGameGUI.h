#pragma once
// The mission's interface controller: the in-play HUD (kill counters, consumable buttons
// and their counts, the auto-shoot toggle, the head-shot banner), the pause menu, the way
// out of a mission (restart, home, next level), the store shortcut, the rate-us and share
// prompts, the loadout weapon buttons — and the end-of-mission sequence that pays the
// reward and shows the result panels. The game end manager shares its object.
#include "hud/Messages.h"
#include "level/MissionScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;
class EnemyWaveSystem;
class MakeCrossHairRed;
class GameManager;
class GameObject;
class Image;
class Text;

class InGameGUI : public Component, public MissionScreen {
 public:
  // One look of an image: its picture (when there is one) and its colour.
  struct ImageLook {
    std::optional<Sprite> sprite;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  };

  // Screen modes.
  static constexpr int kPlaying = 0, kPaused = 1, kEnded = 2;
  static constexpr float kHeadShotSeconds = 3.0f;
  static constexpr int kShareCoins = 100;

  // --- shared by every mission (kept across scene loads) ---
  static inline int rate_us_iterator = 1;  // rate-us decisions taken
  static inline int ads_counter = 0;
  static inline bool agent_arrive_or_not = false;  // the start-position agent has arrived
  static inline bool IsGiftShown = false;          // a gift-weapon panel is pending

  // --- in-play HUD ---
  Ref<GameObject> HeadShotBanner;                // the banner's object
  Ref<Image> HeadShotImage;                      // its image
  Ref<Text> PlayerDeathsCount, EnemyDeathCount;  // team battle: our kills, our side's deaths
  Ref<Text> enemies_killed_count;
  Ref<Text> air_strike_count, medi_kit_count, shield_count;
  Ref<GameObject> AirStrikeEnvImpact;
  // Hidden while paused or ended: the first child of GamePlayCanvas and all of GamePLayUiCanvas.
  Ref<GameObject> GamePlayCanvas, GamePLayUiCanvas;
  Ref<GameObject> pause_panel, store_panel, ingame_penel, loading_obj;
  Ref<GameObject> want_to_rate, rate_us_panel_, share_us_panel, share_added_coins, doubled_panel,
      reward_panel, not_enough_panel;
  Ref<Text> double_coins_text, game_end_total_coins, game_end_enimies_killed_count,
      game_end_head_shot_count;
  Ref<Image> AutoShootImage;
  ImageLook OnAutoShootSprite, OffAutoShootSprite;
  Ref<GameObject> FireButton;
  Ref<MakeCrossHairRed> AutoSHootScript;  // fires by itself over an enemy while allowed
  Ref<EnemyWaveSystem> WaveSystem;
  std::vector<Ref<GameObject>> WeaponButtons;  // one button set per loadout
  Ref<GameObject> Radar;                       // found under the object tagged "HudCanvas"
  Ref<GameObject> store_controller;            // found: tagged "store_item_controller"
  Ref<GameObject> ads_obj;                     // found: tagged "ads_obj"
  // Where "rate us" and "more games" lead; empty until the deployment sets them.
  std::string rate_us_link, more_games_link;

  int level_no = 1;
  int total_air_strikes = 0, total_medic_packs = 0, total_shields = 0;
  bool AirStrikePressed = false;  // a strike was called and has not been re-allowed yet
  bool Active = false;            // the auto-shoot toggle is on
  int Mode = kPlaying;
  bool should_show_rate_us = false;

  // --- result sequence ---
  bool is_game_ended = false;
  bool game_status = false;  // true: won
  int soldier_killed = 0, head_shot_count = 0, infantry_units_killed = 0, heli_destroyed = 0;
  int total_coins = 0;  // the mission reward
  Ref<GameObject> level_success_panel, level_fail_panel;
  Ref<GameObject> scrath_panel, death_effect, Cross_hair, Weapons;
  Ref<GameObject> Player;                        // the player object, hidden when a mission is won
  std::vector<Ref<GameObject>> GiftWeaponPanel;  // by level number
  Ref<AudioSource> VocalAudioSource;
  std::shared_ptr<AudioClip> VictoryClip;
  std::vector<std::shared_ptr<AudioClip>> GoodJobClip;
  Ref<GameObject> TdmSuccessPanel, CompaignSuccessPanel, CharShowPanel, VictoryPanelAfterCharShow;
  Ref<GameObject> VictoryTextOnCharShowPanel, DefeatTextOnCharShowPanel,
      VictoryTextOnVictoryPanelAfterCharShow, DefeatTextOnVictoryPanelAfterCharShow;
  std::vector<Ref<Text>> TextsForFillingUp;  // 0-3 the player's team, 4-7 the enemy team
  std::vector<Ref<Text>> CharShowTexts;      // the player's team again, on the character panel
  Ref<Text> PlayerDeaths, EnemyDeaths;

  // --- called by other parts of the game ---
  void game_is_ended(bool won) override;
  void UpdateDeathCounts() override;
  void airStrikeReady() override { AirStrikePressed = false; }
  Ref<GameObject> inPlayCanvas() const override { return GamePlayCanvas; }
  void update_soldier_killed();
  void PlayHeadShot();
  void OffHeadShot();
  void set_items_gui_values(int air_strikes, int medic_packs, int shields);
  void reward_video_add_coins();
  void UpdateLoadOutGui();
  void GetAutoShootFromPref();
  void refresh_values();
  void start_play();
  void success_effect_completed();
  void oprn_rate_check();
  void check_is_heyzap_avail();
  void failed_panel();
  void make_game_end_mode();

  // --- button handlers ---
  void paused_btn_pressed();
  void resume_pressed();
  void restart_btn_pressed();
  void home_btn_pressed();
  void next_button_pressed();
  void buy_button_pressed();
  void air_strike_pressed();
  void medi_kit_pressed();
  // A shield refills the armour (the consumables controller keeps one while it is full);
  // with none left the store opens on its shields.
  void shield_pressed();
  void AutoShootButtonPressed();
  void ContinuePressed();
  void rate_us_pressed();
  void yes_or_no(int answer);
  void share_game();
  void simple_share();
  void share_close_btn();
  void ok_pressed_doubled();
  void ok_pressed_share_added_coins();
  void open_more_games();
  void coins_add_pressed();
  void GiftOkPressed(Ref<GameObject> panel);
  void close_reward_panel();

  // Auto-shoot as the crosshair aid is told it: fire by itself over an enemy.
  bool IsAutoShootAllowed() const { return autoShootAllowed_; }
  bool ended() const { return is_game_ended; }
  bool won() const { return game_status; }

  void Awake() override;
  void Start() override;

  RL_MESSAGES(InGameGUI, {msg::hud::game_is_ended, &InGameGUI::game_is_ended},
              {msg::hud::UpdateDeathCounts, &InGameGUI::UpdateDeathCounts},
              {msg::hud::update_soldier_killed, &InGameGUI::update_soldier_killed},
              {msg::hud::PlayHeadShot, &InGameGUI::PlayHeadShot}, {msg::hud::OffHeadShot, &InGameGUI::OffHeadShot},
              {msg::hud::reward_video_add_coins, &InGameGUI::reward_video_add_coins},
              {msg::hud::UpdateLoadOutGui, &InGameGUI::UpdateLoadOutGui},
              {msg::hud::GetAutoShootFromPref, &InGameGUI::GetAutoShootFromPref},
              {msg::hud::refresh_values, &InGameGUI::refresh_values},
              {msg::hud::start_play, &InGameGUI::start_play},
              {msg::hud::success_effect_completed, &InGameGUI::success_effect_completed},
              {msg::hud::oprn_rate_check, &InGameGUI::oprn_rate_check},
              {msg::hud::check_is_heyzap_avail, &InGameGUI::check_is_heyzap_avail},
              {msg::hud::failed_panel, &InGameGUI::failed_panel},
              {msg::hud::make_game_end_mode, &InGameGUI::make_game_end_mode},
              {msg::hud::paused_btn_pressed, &InGameGUI::paused_btn_pressed},
              {msg::hud::resume_pressed, &InGameGUI::resume_pressed},
              {msg::hud::restart_btn_pressed, &InGameGUI::restart_btn_pressed},
              {msg::hud::home_btn_pressed, &InGameGUI::home_btn_pressed},
              {msg::hud::next_button_pressed, &InGameGUI::next_button_pressed},
              {msg::hud::buy_button_pressed, &InGameGUI::buy_button_pressed},
              {msg::hud::air_strike_pressed, &InGameGUI::air_strike_pressed},
              {msg::hud::medi_kit_pressed, &InGameGUI::medi_kit_pressed},
              {msg::hud::shield_pressed, &InGameGUI::shield_pressed},
              {msg::hud::AutoShootButtonPressed, &InGameGUI::AutoShootButtonPressed},
              {msg::hud::ContinuePressed, &InGameGUI::ContinuePressed},
              {msg::hud::rate_us_pressed, &InGameGUI::rate_us_pressed},
              {msg::hud::yes_or_no, &InGameGUI::yes_or_no}, {msg::hud::share_game, &InGameGUI::share_game},
              {msg::hud::simple_share, &InGameGUI::simple_share},
              {msg::hud::share_close_btn, &InGameGUI::share_close_btn},
              {msg::hud::ok_pressed_doubled, &InGameGUI::ok_pressed_doubled},
              {msg::hud::ok_pressed_share_added_coins, &InGameGUI::ok_pressed_share_added_coins},
              {msg::hud::open_more_games, &InGameGUI::open_more_games},
              {msg::hud::coins_add_pressed, &InGameGUI::coins_add_pressed},
              {msg::hud::GiftOkPressed, &InGameGUI::GiftOkPressed},
              {msg::hud::close_reward_panel, &InGameGUI::close_reward_panel})

 private:
  Sequence resultSequence();
  void campaignSuccessPanel();
  void teamScoreboard(bool victory);
  void switchOffAllEnemies();
  void showInPlayHud(bool show);
  void allowAutoShoot(bool allowed);
  void setAutoShootLook(const ImageLook& look);
  void openStore(int page, const Ref<GameObject>& returnTo);
  void showInterstitial(int type, bool dateChecker);
  // Shows the loading screen and tells it where to go: back into this mission, or on to a
  // scene.
  void loadVia(const Message<>& message);
  void loadVia(const Message<std::string>& message, const std::string& scene);
  void openLink(const std::string& link, const char* what);
  void openShareSheet();
  GameManager* manager() const;
  // An interface sound to the main camera's object ("Click" unless a handler names another).
  void sound(const Message<>& message, bool requireReceiver = false);

  bool autoShootAllowed_ = false;
};

}  // namespace rl
