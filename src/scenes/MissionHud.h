#pragma once
// The mission's screens as scene objects, laid out for a phone held in landscape (1280×720
// reference pixels, scaled to any window): the start panel with its tap to start; the
// gameplay canvas (counters, health and armour, crosshair, head-shot banner, the fire,
// scope and reload controls); the gameplay buttons (pause, auto-shoot, med kit and air
// strike and shield with their counts, the loadout weapon buttons); the pause menu, the store, the
// loading screen, the result panels and the rate-us and share prompts.
#include "hud/MissionControls.h"
#include "scenes/MissionOffers.h"
#include "scenes/ScreenKit.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace rl {

class AudioClip;
class Button;
class Camera;
class GameObject;
class Image;
class DamageIndicator;
class GameManager;
class InGameGUI;
class MenuNavigator;
class NavigationMarkerView;
class PainOverlay;
class PlayerBody;
class Runtime;
class Text;
class WeaponRack;

// Shows a camera of its own while its panel is up, looking the way the player's camera
// looks (the player's eye is hidden before the tap to start and after a win).
class StartPanelView : public Component {
 public:
  Ref<GameObject> view;  // the backdrop camera's object
  Ref<Camera> source;    // the player's camera
  // While shown the backdrop carries the "MainCamera" tag (the player's camera is gone).
  bool standsInForMainCamera = false;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

// What the HUD shows that nobody pushes to it: the kill counter after every kill, the
// health and armour bars, and the auto-shoot toggle and loadout as saved. It also says
// when the mouse pointer belongs to the view (captured while the mission is played with
// no panel up) and pauses the mission when the window loses focus.
class MissionHudBinding : public Component {
 public:
  Ref<InGameGUI> gui;
  Ref<PlayerBody> body;
  Ref<Image> healthFill, armourFill;
  Ref<Text> healthText, armourText;
  Ref<Text> autoShootLabel;
  Ref<GameObject> pauseButton, pausePanel, startPanel, storePanel;
  // Keys and pad on the mission's panels; off while the mission is played.
  Ref<MenuNavigator> panelKeys;
  // Shown for a moment after every kill.
  Ref<GameObject> killMarker;
  float killMarkerSeconds = 0.6f;
  // The combat HUD, hidden while the death replay flies (and back after it).
  Ref<GameManager> manager;
  std::vector<Ref<GameObject>> combatHud;
  // The team score moves below the vitals when a narrow window would put it over them.
  Ref<GameObject> scoreBox, vitals;
  bool teamBattle = false;

  // Played: no start panel, pause, store or result up, and the HUD's buttons showing.
  bool inPlay() const;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void keepScoreClearOfVitals();
  void hideDuringReplay();
  int shownKills_ = -1;
  int shownAutoShoot_ = -1;  // the auto-shoot state the toggle's caption shows
  double killMarkerUntil_ = -1.0;
  bool replaying_ = false;
  std::vector<Ref<GameObject>> hiddenForReplay_;
  float scoreBaseY_ = 0.0f;
  bool scoreBaseKnown_ = false;
};

// The loadout weapon buttons: one set per loadout, each button the weapon it selects.
struct WeaponButtonSet {
  Ref<GameObject> set;
  std::vector<std::pair<Ref<Button>, int>> buttons;  // button, weapon number
};

struct MissionHud {
  // --- start panel ---
  Ref<GameObject> startPanel;
  Ref<Button> tapToStart;
  Ref<Text> briefing;

  // --- gameplay canvas: its first child is everything hidden while paused or ended ---
  Ref<GameObject> gamePlayCanvas;
  Ref<GameObject> inPlay;
  Ref<GameObject> controls;  // the on-screen controls (hidden during the death replay)
  Ref<GameObject> zoomButton;
  Ref<GameObject> zoomDial;  // the scope dial beside it (touch)
  Ref<GameObject> fireButton;
  Ref<GameObject> reloadButton;
  Ref<GameObject> ammoReadout;             // parent of the ammunition text
  Ref<Text> killsText;                     // campaign: enemies killed
  Ref<Text> ourKillsText, theirKillsText;  // team battle
  Ref<Image> healthFill, armourFill;
  Ref<Text> healthText, armourText;
  Ref<GameObject> crosshair;
  Ref<GameObject> vitals, scoreBox;  // the kill counter or the team score
  // Where the fight is: spotted soldiers' markers, where hits come from, the red of being
  // hurt, and the ticks of a hit and of a kill.
  Ref<NavigationMarkerView> enemyMarkers;
  Ref<DamageIndicator> damageIndicator;
  Ref<PainOverlay> painOverlay;
  Ref<GameObject> bloodOverlay;  // carries PainFade; the body sends it "FadeIn"
  Ref<GameObject> hitMarker, killMarker;
  Ref<GameObject> headShotBanner;
  Ref<Image> headShotImage;
  Ref<GameObject> lowHealthEdge;           // the warning's tint (its own image)
  std::vector<Ref<Image>> lowHealthBands;  // darker bands toward the screen's edge
  Ref<GameObject> medKitTutorial;          // "tap the med kit", over a stopped clock
  Ref<GameObject> medicMessage;            // "health still high"
  Ref<GameObject> shieldMessage;           // "armour still full"

  // --- gameplay buttons (a canvas of their own, hidden while paused or ended) ---
  Ref<GameObject> uiCanvas;
  Ref<Button> pauseButton, autoShootButton, medKitButton, airStrikeButton, shieldButton;
  Ref<Image> autoShootImage;
  Ref<Text> autoShootLabel;
  Ref<Text> medKitCount, airStrikeCount, shieldCount;
  std::vector<WeaponButtonSet> weaponSets;
  // Key caps on the buttons and the strip of hints for the thumb controls.
  std::vector<MissionControls::Hint> hints;
  std::vector<Ref<GameObject>> hintObjects;
  Ref<GameObject> hintStripPlace;  // holds the strip; empty while the scope is up

  // --- pause menu, store, loading ---
  Ref<GameObject> pausePanel;
  Ref<Button> resumeButton, restartButton, homeButton;
  Ref<GameObject> storePanel;  // the consumables store (store_selection)
  Ref<GameObject> loadingPanel;

  // --- results ---
  Ref<GameObject> successPanel, campaignSuccess, tdmSuccess, charShowPanel, victoryAfterCharShow;
  Ref<GameObject> victoryOnCharShow, defeatOnCharShow, victoryOnScoreboard, defeatOnScoreboard;
  Ref<Text> totalCoinsText, killsResultText, headShotsResultText;
  std::vector<Ref<Text>> scoreboardTexts;  // 8: our team, then theirs
  std::vector<Ref<Text>> charShowTexts;    // 4: our team
  Ref<Text> ourTotalText, theirTotalText;
  Ref<Button> continueButton;
  std::vector<Ref<Button>> nextButtons, restartButtons, homeButtons;
  Ref<GameObject> failPanel;
  Ref<Button> retryButton, failStoreButton, failHomeButton;
  Ref<GameObject> deathEffect;

  // --- prompts ---
  Ref<GameObject> wantToRate, rateUsPanel, shareUsPanel, shareAddedCoins, doubledPanel, rewardPanel,
      notEnoughPanel;  // the store's not-enough-coins notice
  Ref<Text> doubleCoinsText;
  Ref<Button> likeYes, likeNo, rateNow, rateLater, shareButton, shareClose, shareAddedOk, doubledOk,
      rewardClose;
  // The rewarded-video offers (wired to the rack and the waves by the mission scene).
  MissionOffers offers;
};

// `weaponName` captions the loadout buttons (a weapon's name by its number).
// The title and objective are keys of the language files with their value.
MissionHud buildMissionHud(Runtime& runtime, const screen::Words& title, const screen::Words& objective,
                           bool teamBattle,
                           const std::function<std::string(int)>& weaponName = {});

// The short brass calls of the end of a mission, generated once (we ship no recordings).
enum class MissionJingle { GoodJob, Victory };
std::shared_ptr<AudioClip> missionJingle(MissionJingle which);

// Hands the HUD's objects to the GUI and binds every button to its handler. The player's
// pieces (body, weapons, weapon rack) come from the rig built after the HUD.
void bindMissionHud(Runtime& runtime, const MissionHud& hud, InGameGUI& gui, PlayerBody* body,
                    WeaponRack* rack, bool teamBattle);

}  // namespace rl
