/*
 * Builds the mission's interface as a set of canvases, connects it to the game and keeps it
 * current while the mission runs. buildMissionHud makes the objects and returns a MissionHud full
 * of references. bindMissionHud must come after it: it copies those references into InGameGUI,
 * adds the click listeners and creates the HudBinding object. From then on
 * MissionHudBinding::Update compares the game's state with what was last shown and writes the
 * changes to the widgets. StartPanelView runs a second camera for the start view, and
 * missionJingle makes two short tunes on request.
 */
#include "scenes/MissionHud.h"
#include "ads/Analytics.h"
#include "audio/Messages.h"
#include "hud/Messages.h"
#include "meta/rate_us_panel.h"
#include "common/Langauge_Changer_UI_Text.h"
#include "scenes/LoadingScreen.h"
#include "scenes/BloodSplatters.h"
#include "scenes/ScreenKit.h"
#include "scenes/ZoomDial.h"
#include "scenes/StoreScreen.h"
#include "common/StoreTable.h"

#include "common/PlayerSettings.h"
#include "common/PrefKeys.h"
#include "hud/HoldButtonInput.h"
#include "hud/InGameGUI.h"
#include "hud/PainFade.h"
#include "hud/popup_scaling.h"
#include "level/GameManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/PointerCapture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/AmmoReadout.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/fx/NavigationMarkerView.h"
#include "platform/fx/PainOverlay.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchPad.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>

namespace rl {

// Switches the view camera on together with the start panel. When it stands in for the main camera
// it also takes the MainCamera tag, so a search by tag finds it while the panel is up.
void StartPanelView::OnEnable() {
  if (!view) return;
  view->setActive(true);
  if (standsInForMainCamera) view->setTag("MainCamera");
}

// Undoes OnEnable. The tag is given back as well, so that this object does not go on answering for
// the main camera once the panel is gone.
void StartPanelView::OnDisable() {
  if (!view) return;
  view->setActive(false);
  if (standsInForMainCamera) view->setTag("Untagged");
}

void StartPanelView::LateUpdate() {
  // Copied in LateUpdate, after the frame's Update calls have moved the source, so the view does
  // not trail it by a frame. A source field of view of zero or less is ignored and the view keeps
  // its own.
  if (!view || !source) return;
  view->transform().setPosition(source->transform().position());
  view->transform().setRotation(source->transform().rotation());
  if (auto* c = view->getComponent<Camera>(); c && source->fieldOfView > 0.0f)
    c->fieldOfView = source->fieldOfView;
}

// True while the player is really fighting: the mode is playing, no start, store or pause panel is
// up, and the pause button can be seen. That last test also covers moments when the gameplay
// canvas is hidden, since the button sits inside it. A null pause button gives false. The pointer
// capture, the panel navigator and the pause on lost focus rely on this answer, so a new
// full-screen panel that stops the fight belongs here too.
bool MissionHudBinding::inPlay() const {
  if (!gui || gui->Mode != InGameGUI::kPlaying) return false;
  if (startPanel && startPanel->activeInHierarchy()) return false;
  if (storePanel && storePanel->activeInHierarchy()) return false;
  if (pausePanel && pausePanel->activeInHierarchy()) return false;
  return pauseButton && pauseButton->activeInHierarchy();
}

void MissionHudBinding::OnEnable() {
  // The capture system keeps this function and asks it later. It holds a Ref, so it answers false
  // once the binding is gone, and the second argument names the owner that OnDisable uses to
  // withdraw the request.
  if (auto* capture = runtime().findSystem<PointerCapture>())
    capture->setWanted([self = Ref<MissionHudBinding>(this)] { return self && self->inPlay(); }, this);
}

void MissionHudBinding::OnDisable() {
  if (auto* capture = runtime().findSystem<PointerCapture>()) capture->clearWanted(this);
}

// Acts only when the replay flag changes. Running the hiding part again in each replay frame would
// clear the list and find nothing active to put in it, and the HUD would stay hidden afterwards.
void MissionHudBinding::hideDuringReplay() {
  const bool replay = manager && manager->AllowMoveDeathCam;
  if (replay == replaying_) return;
  replaying_ = replay;
  if (replay) {
    hiddenForReplay_.clear();
    for (const auto& o : combatHud)
      if (o && o->activeSelf()) {
        // Just the objects that were on are remembered. A piece that was already off when the
        // replay began therefore stays off when it ends.
        o->setActive(false);
        hiddenForReplay_.push_back(o);
      }
  } else {
    for (const auto& o : hiddenForReplay_)
      if (o) o->setActive(true);
    hiddenForReplay_.clear();
  }
}

// Pushes the score box below the health plate when the two meet, as can happen in a narrow window
// or at a large interface scale. It does nothing while one of them is hidden.
void MissionHudBinding::keepScoreClearOfVitals() {
  if (!scoreBox || !vitals || !scoreBox->activeInHierarchy() || !vitals->activeInHierarchy()) return;
  auto* rect = scoreBox->getComponent<RectTransform>();
  if (!rect) return;
  // The layout's own height is stored once, before the first shift. Reading it later could take a
  // shifted position for the base, and the box would creep down.
  if (!scoreBaseKnown_) {
    scoreBaseY_ = rect->anchoredPosition.y;
    scoreBaseKnown_ = true;
  }
  // The box goes back to its base before it is measured. Measured where it was pushed to, it would
  // look clear of the plate, return to the base, and then jump between the two places on alternate
  // frames.
  rect->anchoredPosition.y = scoreBaseY_;
  const ScreenRect score = screenRectOf(*scoreBox), plate = screenRectOf(*vitals);
  const bool overlap = score.min.x < plate.max.x && plate.min.x < score.max.x &&
                       score.min.y < plate.max.y && plate.min.y < score.max.y;
  if (!overlap) return;
  // Screen rectangles are in screen units while the anchored position is in canvas units, so the
  // distance is divided by the scale. With the base at 18, a scale of 2, the score's top at 36 and
  // the plate's bottom at 188, the shift is 152 / 2 = 76 and the box lands at 18 + 76 + 8 = 102.
  // The floor of 0.001 prevents a division by zero.
  const Canvas* canvas = rect->canvas();
  const float scale = canvas ? std::max(canvas->scaleFactor(), 1e-3f) : 1.0f;
  rect->anchoredPosition.y = scoreBaseY_ + (plate.max.y - score.min.y) / scale + 8.0f;
}

void MissionHudBinding::Start() {
  // Reads the stored auto-shoot choice at the start, and in a team battle also has the loadout
  // buttons brought up to date.
  if (!gui) return;
  gui->GetAutoShootFromPref();
  if (teamBattle) gui->UpdateLoadOutGui();
}

void MissionHudBinding::Update() {
  InputSystem& input = runtime().system<InputSystem>();
  // Keys and the pad move between buttons only while a panel is up. During the fight the navigator
  // is off, so the same inputs do not press HUD buttons.
  if (MenuNavigator* keys = panelKeys.get()) keys->setEnabled(!inPlay());
  // Another window took the focus: the fight waits for the player.
  if (gui && input.focusLostThisFrame() && inPlay() &&
      prefs().getInt(PrefKeys::PauseOnFocusLoss.name, PrefKeys::PauseOnFocusLoss.first) != 0)
    gui->paused_btn_pressed();
  // Escape (or the pad's start button) does what the pause button and the resume button
  // do, when they are there to press.
  if (gui && input.getButtonDown("Pause")) {
    // The pause panel is tested first and the two cases exclude each other, so one press either
    // resumes or pauses and cannot do both in the same frame.
    if (pausePanel && pausePanel->activeInHierarchy())
      gui->resume_pressed();
    else if (pauseButton && pauseButton->activeInHierarchy())
      gui->paused_btn_pressed();
  }
  // shownKills_ is the count last written to the screen, and below zero it means none has been
  // written yet. A step from 3 to 4 updates the text and flashes the marker. The first count, or a
  // fall back to 0, updates the text without a flash.
  if (gui && GameManager::soldier_killed != shownKills_) {
    // A kill since the last frame (not the count the mission opened with) flashes the marker.
    if (shownKills_ >= 0 && GameManager::soldier_killed > shownKills_ && killMarker) {
      // Timed by the real-time clock, so the marker also goes out when game time is slowed or
      // stopped. Another kill during the flash moves the end later.
      killMarkerUntil_ = runtime().time().realtimeSinceStartup() + killMarkerSeconds;
      killMarker->setActive(true);
    }
    shownKills_ = GameManager::soldier_killed;
    gui->update_soldier_killed();
  }
  if (killMarker && killMarkerUntil_ >= 0.0 &&
      runtime().time().realtimeSinceStartup() >= killMarkerUntil_) {
    // A negative time means no flash is running, so the marker is switched off once and not in
    // each later frame.
    killMarkerUntil_ = -1.0;
    killMarker->setActive(false);
  }
  // The replay check comes first: when it hides the score box and the vitals, the placement after
  // it finds them inactive and returns early.
  hideDuringReplay();
  keepScoreClearOfVitals();
  // The label is rewritten only when the state differs from the one last shown. It goes through
  // the language component, so the phrase here is a key for translation and not just text.
  if (gui && autoShootLabel && static_cast<int>(gui->Active) != shownAutoShoot_) {
    shownAutoShoot_ = static_cast<int>(gui->Active);
    Langauge_Changer_UI_Text::on(*autoShootLabel).show(gui->Active ? "AUTO ON" : "AUTO OFF");
  }
  // What follows needs a player body. The kill count, pausing and replay handling above work
  // without one.
  if (!body) return;
  // Turns a value and its maximum into a bar length from 0 to 1. A maximum of zero, or a value
  // that is not finite, gives an empty bar and not a division error, and 120 of 100 gives a full
  // one.
  auto ratio = [](float value, float max) {
    return max > 0.0f && std::isfinite(value) ? std::clamp(value / max, 0.0f, 1.0f) : 0.0f;
  };
  // The same ratio sets the bar's length and its colour. 60 of 100 is green, 50 is already amber
  // because the test is strictly above one half, and 25 is red.
  const float health = ratio(body->hitPoints, body->maxHitPoints);
  if (healthFill) {
    healthFill->setFillAmount(health);
    // Green while healthy, through amber to red as it runs out.
    healthFill->color = health > 0.5f    ? Vec4{0.30f, 0.82f, 0.36f, 1}
                        : health > 0.25f ? Vec4{0.98f, 0.70f, 0.16f, 1}
                                         : Vec4{0.92f, 0.22f, 0.16f, 1};
  }
  if (armourFill) armourFill->setFillAmount(ratio(body->armour, body->maxArmour));
  // Rounded up, so 0.4 points still read as 1 and the number reaches 0 only when nothing is left.
  // Values below zero are shown as 0.
  if (armourText)
    armourText->text = std::to_string(static_cast<int>(std::ceil(std::max(body->armour, 0.0f))));
  if (healthText)
    healthText->text = std::to_string(static_cast<int>(std::ceil(std::max(body->hitPoints, 0.0f))));
}

namespace {

using namespace screen;  // the game's interface look and builders


// Four short bars round an open centre, so the target under it stays visible.
GameObject& crosshair(Runtime& rt, Transform& parent) {
  // Each bar is 16 long with its middle 20 from the centre, so it runs from 12 to 28 and leaves an
  // opening 24 across.
  GameObject& c = element(rt, "Crosshair", parent, {0.5f, 0.5f}, {0, 0}, {64, 64});
  const struct {
    Vec2 at, size;
  } bars[] = {{{0, -20}, {3, 16}}, {{0, 20}, {3, 16}}, {{-20, 0}, {16, 3}}, {{20, 0}, {16, 3}}};
  for (const auto& b : bars)
    paint(element(rt, "Bar", c.transform(), {0.5f, 0.5f}, b.at, b.size), {1, 1, 1, 0.85f}, false);
  return c;
}

// A labelled bar: a dark track and a fill that shrinks toward its left end.
Image& bar(Runtime& rt, Transform& parent, const char* name, float y, float height,
           const std::string& caption, Vec4 color) {
  // The caption is 8 taller than the track, and the track starts 4 lower, which keeps the two
  // centred on one line. For the health bar at y 10 and height 20 the caption covers 10 to 38 and
  // the track 14 to 34.
  label(element(rt, "Caption", parent, {0.0f, 0.0f}, {14, y}, {60, height + 8}, {0.0f, 0.0f}),
        caption, 17, TextAlign::Left, kMuted);
  GameObject& track =
      element(rt, name, parent, {0.0f, 0.0f}, {78, y + 4}, {232, height}, {0.0f, 0.0f});
  paint(track, {1, 1, 1, 0.12f}, false);
  Image& fill = paint(stretched(rt, "Fill", track.transform()), color, false);
  // Horizontal filling lets Update shorten the bar through setFillAmount without touching its
  // rectangle.
  fill.fillMethod = Image::FillMethod::Horizontal;
  return fill;
}

// A round consumable button with an icon and a count badge.
Button& consumable(Runtime& rt, const char* name, Transform& parent, Vec2 at, Vec4 color,
                   const std::string& caption, Ref<Text>& count) {
  // The button gets no text of its own, because the icon added by the caller fills the middle. The
  // caption hangs below the bottom edge, so a caller must leave room under the button.
  Button& b =
      button(rt, name, parent, {0.0f, 1.0f}, at, {104, 104}, color, "", 0, true, {0.0f, 1.0f});
  Transform& o = b.transform();
  label(element(rt, "Caption", o, {0.5f, 1.0f}, {0, 22}, {150, 26}), caption, 18);
  GameObject& badge = element(rt, "Badge", o, {1.0f, 0.0f}, {-8, 8}, {40, 40});
  disc(rt, badge, {0.96f, 0.96f, 0.96f, 1}, false);
  // The count label is handed back through the reference, so that the MissionHud can pass it on to
  // InGameGUI. It reads 0 until that writes the real stock.
  count = &label(stretched(rt, "Count", badge.transform()), "0", 22, TextAlign::Center,
                 {0.08f, 0.09f, 0.10f, 1});
  return b;
}

// A small key cap on a HUD element: which key (or pad button) presses it.
GameObject& keyCap(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 at, MissionHud& hud,
                   const std::string& keyboard, const std::string& pad, float width,
                   Vec2 pivot, const char* input = "", const char* padInput = "") {
  // Builds the cap and also records it in the MissionHud, so each caller's hint reaches
  // MissionControls through bindMissionHud. The text starts as the keyboard's; the pad's name is
  // stored beside it for when a pad is in use.
  GameObject& cap = element(rt, "KeyHint", parent, anchor, at, {width, 28}, pivot);
  paint(cap, {0.02f, 0.03f, 0.04f, 0.82f}, false);
  paint(element(rt, "Edge", cap.transform(), {0.5f, 1.0f}, {0, 0}, {width, 3}, {0.5f, 1.0f}), kGold,
        false);
  Text& t = label(stretched(rt, "Key", cap.transform()), keyboard, 17, TextAlign::Center, kWhite);
  // The input name kept here is the link between a hint and its action. For the consumables it
  // must be the same MissionControls constant that bindMissionHud pairs with the button.
  hud.hints.push_back({&t, keyboard, pad, input, padInput});
  hud.hintObjects.emplace_back(&cap);
  return cap;
}

void medKitIcon(Runtime& rt, Transform& button) {
  GameObject& plate = element(rt, "Icon", button, {0.5f, 0.5f}, {0, 0}, {58, 58});
  paint(plate, {1, 1, 1, 0.95f}, false);
  paint(element(rt, "Vertical", plate.transform(), {0.5f, 0.5f}, {0, 0}, {16, 42}), kRed, false);
  paint(element(rt, "Horizontal", plate.transform(), {0.5f, 0.5f}, {0, 0}, {42, 16}), kRed, false);
}

void airStrikeIcon(Runtime& rt, Transform& button) {
  // A target ring with a mark in the middle: where the bombs will fall.
  GameObject& ring = element(rt, "Icon", button, {0.5f, 0.5f}, {0, 0}, {60, 60});
  // The ring is made of stacked discs. The 44 wide disc covers the middle of the 60 wide one and
  // leaves a white band of 8, and the dot is laid over both, so the order matters.
  disc(rt, ring, {1, 1, 1, 0.95f}, false);
  disc(rt, element(rt, "Inner", ring.transform(), {0.5f, 0.5f}, {0, 0}, {44, 44}),
       {0.55f, 0.22f, 0.06f, 1}, false);
  disc(rt, element(rt, "Dot", ring.transform(), {0.5f, 0.5f}, {0, 0}, {16, 16}), kWhite, false);
}

void shieldIcon(Runtime& rt, Transform& button) {
  // A white shield (a square top over a round point) with a blue chevron: the armour's colour.
  GameObject& shield = element(rt, "Icon", button, {0.5f, 0.5f}, {0, -2}, {56, 60});
  Transform& t = shield.transform();
  const Vec4 white{1, 1, 1, 0.95f}, steel{0.36f, 0.62f, 0.98f, 1};
  // In the 60 high box the disc covers 8 to 56 and is widest at 32. The square top reaches down to
  // 30, just as wide, so the sides run straight into the curve.
  disc(rt, element(rt, "Point", t, {0.5f, 1.0f}, {0, -4}, {48, 48}, {0.5f, 1.0f}), white, false);
  paint(element(rt, "Top", t, {0.5f, 0.0f}, {0, 0}, {48, 30}, {0.5f, 0.0f}), white, false);
  for (int i = 0; i < 2; ++i)
    paint(element(rt, "Band", t, {0.5f, 0.0f}, {0, 14.0f + 16.0f * i}, {30, 8}, {0.5f, 0.0f}), steel, false);
}

void pauseIcon(Runtime& rt, Transform& button) {
  paint(element(rt, "Left", button, {0.5f, 0.5f}, {-8, 0}, {9, 28}), kWhite, false);
  paint(element(rt, "Right", button, {0.5f, 0.5f}, {8, 0}, {9, 28}), kWhite, false);
}

// The three ways out of a finished mission, in a row at the bottom of a card.
void resultButtons(Runtime& rt, Transform& body, MissionHud& hud) {
  // Called for the campaign card and for the scoreboard, which is why the buttons are appended to
  // lists and not stored in single fields. Each call adds its own three. The row spans -350 to 340
  // with gaps of 20, so a card must be at least 700 wide to hold it.
  const float y = -34;
  {
    hud.homeButtons.emplace_back(&button(rt, "HomeButton", body, {0.5f, 1.0f}, {-250, y}, {200, 78},
                                         kBlue, "HOME", 30, false, {0.5f, 1.0f}));
    hud.restartButtons.emplace_back(&button(rt, "RestartButton", body, {0.5f, 1.0f}, {-30, y},
                                            {200, 78}, kOrange, "REPLAY", 30, false, {0.5f, 1.0f}));
    hud.nextButtons.emplace_back(&button(rt, "NextButton", body, {0.5f, 1.0f}, {215, y}, {250, 78},
                                         kGreen, "NEXT", 34, false, {0.5f, 1.0f}));
  }
}

GameObject& teamColumn(Runtime& rt, Transform& parent, const char* name, Vec2 at,
                       const std::string& heading, Vec4 accent, bool playerFirst,
                       const std::vector<std::string>& names, std::vector<Ref<Text>>& values) {
  // 58 for the heading and its gap, 46 for a row and 8 at the foot. Four names give 58 + 184 + 8 =
  // 250, and the rows start at 58, 104, 150 and 196.
  const float height = 58.0f + 46.0f * static_cast<float>(names.size()) + 8.0f;
  GameObject& col = element(rt, name, parent, {0.5f, 0.0f}, at, {330, height}, {0.5f, 0.0f});
  paint(col, {1, 1, 1, 0.04f}, false);
  GameObject& head =
      element(rt, "Heading", col.transform(), {0.5f, 0.0f}, {0, 0}, {330, 48}, {0.5f, 0.0f});
  paint(head, accent, false);
  label(stretched(rt, "Text", head.transform()), heading, 26);
  for (std::size_t i = 0; i < names.size(); ++i) {
    float y = 58.0f + 46.0f * static_cast<float>(i);
    label(element(rt, "Name", col.transform(), {0.0f, 0.0f}, {18, y}, {220, 40}, {0.0f, 0.0f}),
          names[i], 24, TextAlign::Left, i == 0 && playerFirst ? kGold : kMuted);
    // The kill labels are appended in row order to the caller's list. Two columns that share a
    // list are therefore told apart only by the order in which they are built.
    values.emplace_back(&label(
        element(rt, "Kills", col.transform(), {1.0f, 0.0f}, {-18, y}, {90, 40}, {1.0f, 0.0f}), "0",
        28, TextAlign::Right));
  }
  return col;
}

GameObject& caption(Runtime& rt, Transform& parent, const char* name, const std::string& text,
                    Vec4 color, float y) {
  GameObject& o = element(rt, name, parent, {0.5f, 0.0f}, {0, y}, {700, 70}, {0.5f, 0.0f});
  label(o, text, 58, TextAlign::Center, color);
  return o;
}

}  // namespace

// Creates the widgets and connects none of them; clicks do nothing in the game until
// bindMissionHud has run. The number given to each canvas decides what covers what: 1 gameplay, 2
// its buttons, 3 the red of defeat, 5 the start panel, 10 the pause and result panels, 12 the
// prompts, 13 the med-kit tutorial, 14 the store and 20 loading. A new panel has to find its place
// in that order. The start panel is left on, while the pause, result and tutorial canvases are
// switched off once built.
MissionHud buildMissionHud(Runtime& rt, const screen::Words& title, const screen::Words& objective,
                           bool teamBattle, const std::function<std::string(int)>& weaponName) {
  MissionHud hud;

  // --- start panel: the mission's name and objective over the view from the post ---
  GameObject& start = canvas(rt, "StartPanel", 5);
  GameObject& band =
      element(rt, "Band", start.transform(), {0.5f, 1.0f}, {0, -60}, {1280, 250}, {0.5f, 1.0f});
  paint(band, {0.02f, 0.03f, 0.04f, 0.72f});
  // The phrase and its value are passed apart, so the phrase can be looked up in another language
  // before the value is put in.
  labelKey(element(rt, "Title", band.transform(), {0.5f, 0.0f}, {0, 22}, {1100, 70}, {0.5f, 0.0f}),
           title.key, title.value, 54);
  hud.briefing = &labelKey(
      element(rt, "Objective", band.transform(), {0.5f, 0.0f}, {0, 100}, {1100, 44}, {0.5f, 0.0f}),
      objective.key, objective.value, 28, TextAlign::Center, {0.85f, 0.88f, 0.80f, 1});
  label(element(rt, "TapText", band.transform(), {0.5f, 0.0f}, {0, 170}, {1100, 50}, {0.5f, 0.0f}),
        "TAP TO START", 34, TextAlign::Center, {1.0f, 0.78f, 0.25f, 1});
  // The whole screen is the button: a tap anywhere starts the mission.
  GameObject& tapArea = stretched(rt, "TapToStart", start.transform());
  // Painted with an alpha of zero: nothing is seen, but the button has an image over the whole
  // screen to receive the tap.
  paint(tapArea, {0, 0, 0, 0});
  hud.tapToStart = &tapArea.addComponent<Button>();
  hud.startPanel = &start;

  // --- gameplay canvas ---
  GameObject& play = canvas(rt, "GamePlayCanvas", 1);
  // The fighting HUD takes the player's interface scale; the panels over it keep to the screen.
  Canvas::interfaceScale = PlayerSettings::interfaceScale();
  play.getComponent<Canvas>()->followsInterfaceScale = true;
  GameObject& inPlay = stretched(rt, "InPlay", play.transform());
  hud.inPlay = &inPlay;
  Transform& hudRoot = inPlay.transform();

  // Under the plates and buttons: where the fight is.
  GameObject& cues = stretched(rt, "CombatCues", hudRoot);
  // Created before the plates and buttons, so the cues are drawn beneath them.
  GameObject& pain = stretched(rt, "PainOverlay", cues.transform());
  PainOverlay& painOverlay = pain.addComponent<PainOverlay>();
  painOverlay.bands = 12;
  painOverlay.depth = 170.0f;
  hud.painOverlay = &painOverlay;
  hud.bloodOverlay = &buildBloodOverlay(rt, cues.transform()).gameObject();
  GameObject& markers = stretched(rt, "EnemyMarkers", cues.transform());
  NavigationMarkerView& view = markers.addComponent<NavigationMarkerView>();
  view.markerSize = 30.0f;
  view.arrowSize = 14.0f;
  view.edgeMargin = 40.0f;
  view.markerShape = Image::Shape::Ring;
  view.arrowShape = Image::Shape::Ellipse;
  view.ringWidth = 3.0f;
  view.markerColor = {1.0f, 0.22f, 0.16f, 0.95f};
  view.arrowColor = {1.0f, 0.22f, 0.16f, 0.95f};
  hud.enemyMarkers = &view;
  GameObject& indicatorObject = stretched(rt, "DamageIndicator", cues.transform());
  DamageIndicator& indicator = indicatorObject.addComponent<DamageIndicator>();
  indicator.radius = 200.0f;
  indicator.pipSize = 16.0f;
  indicator.pipCount = 7;
  indicator.arcHalfWidth = 16.0f;
  indicator.fadeSeconds = 1.4f;
  indicator.pipShape = Image::Shape::Ellipse;
  hud.damageIndicator = &indicator;
  // A hit: four white ticks round the crosshair; a kill: red ones farther out and a ring.
  auto ticks = [&rt](Transform& parent, const char* name, float offset, float size, Vec4 color) -> GameObject& {
    // The box is sized from the offset and the tick size: 2 * 15 + 2 * 8 = 46 for the hit marker
    // and 2 * 24 + 2 * 11 = 70 for the kill marker. The ticks stand on the diagonals, clear of the
    // crosshair's upright and level bars. The marker starts switched off.
    GameObject& o = element(rt, name, parent, {0.5f, 0.5f}, {0, 0}, {2 * offset + 2 * size, 2 * offset + 2 * size});
    for (Vec2 d : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}})
      disc(rt, element(rt, "Tick", o.transform(), {0.5f, 0.5f}, d * offset, {size, size}), color, false);
    o.setActive(false);
    return o;
  };
  hud.hitMarker = &ticks(cues.transform(), "HitMarker", 15.0f, 8.0f, {1, 1, 1, 0.95f});
  GameObject& kill = ticks(cues.transform(), "KillMarker", 24.0f, 11.0f, {1.0f, 0.18f, 0.12f, 1});
  // A child of the kill marker, so the ring appears and goes with the ticks. Its radius of 29
  // passes just inside their centres, which are about 34 from the middle.
  Image& ring = paint(element(rt, "Ring", kill.transform(), {0.5f, 0.5f}, {0, 0}, {58, 58}),
                      {1.0f, 0.18f, 0.12f, 0.9f}, false);
  ring.shape = Image::Shape::Ring;
  ring.ringWidth = 4.0f;
  hud.killMarker = &kill;

  // Top left: health and armour.
  GameObject& vitals =
      element(rt, "Vitals", hudRoot, {0.0f, 0.0f}, {22, 18}, {326, 76}, {0.0f, 0.0f});
  paint(vitals, kPlate, false);
  hud.vitals = &vitals;
  hud.healthFill =
      &bar(rt, vitals.transform(), "HealthBar", 10, 20, "HP", {0.30f, 0.82f, 0.36f, 1});
  // Laid over the track with the same left edge and width, so the number stays in the middle of
  // the bar however short the fill is.
  hud.healthText = &label(element(rt, "HealthValue", vitals.transform(), {0.0f, 0.0f}, {78, 10},
                                  {232, 28}, {0.0f, 0.0f}),
                          "100", 17, TextAlign::Center);
  hud.armourFill =
      &bar(rt, vitals.transform(), "ArmourBar", 46, 12, "ARMOR", {0.36f, 0.62f, 0.98f, 1});
  hud.armourText = &label(element(rt, "ArmourValue", vitals.transform(), {0.0f, 0.0f}, {78, 45},
                                  {232, 20}, {0.0f, 0.0f}),
                          "0", 14, TextAlign::Center);

  // Top centre: the score.
  if (!teamBattle) {
    // One of the two score boxes is built, never both. A campaign mission leaves the team labels
    // empty and a team battle leaves killsText empty, while scoreBox is set either way for the
    // code that moves or hides it.
    GameObject& counter =
        element(rt, "KillCounter", hudRoot, {0.5f, 0.0f}, {0, 18}, {210, 76}, {0.5f, 0.0f});
    paint(counter, kPlate, false);
    hud.scoreBox = &counter;
    label(
        element(rt, "Caption", counter.transform(), {0.0f, 0.5f}, {18, 0}, {90, 40}, {0.0f, 0.5f}),
        "KILLS", 22, TextAlign::Left, kMuted);
    hud.killsText = &label(element(rt, "KillsText", counter.transform(), {1.0f, 0.5f}, {-18, 0},
                                   {100, 60}, {1.0f, 0.5f}),
                           "0", 44, TextAlign::Right);
  } else {
    GameObject& score =
        element(rt, "TeamScore", hudRoot, {0.5f, 0.0f}, {0, 18}, {380, 86}, {0.5f, 0.0f});
    paint(score, kPlate, false);
    hud.scoreBox = &score;
    paint(element(rt, "Ours", score.transform(), {0.0f, 0.0f}, {0, 0}, {150, 62}, {0.0f, 0.0f}),
          {0.16f, 0.42f, 0.78f, 0.85f}, false);
    paint(element(rt, "Theirs", score.transform(), {1.0f, 0.0f}, {0, 0}, {150, 62}, {1.0f, 0.0f}),
          {0.76f, 0.15f, 0.12f, 0.85f}, false);
    hud.ourKillsText = &label(
        element(rt, "OurKills", score.transform(), {0.0f, 0.0f}, {0, 0}, {150, 62}, {0.0f, 0.0f}),
        "0", 42);
    hud.theirKillsText = &label(
        element(rt, "TheirKills", score.transform(), {1.0f, 0.0f}, {0, 0}, {150, 62}, {1.0f, 0.0f}),
        "0", 42);
    label(element(rt, "Versus", score.transform(), {0.5f, 0.0f}, {0, 0}, {80, 62}, {0.5f, 0.0f}),
          "VS", 24, TextAlign::Center, kMuted);
    // The goal is read from GameManager once, here. A later change of EnemiesTdm would not reach
    // this label.
    labelKey(element(rt, "Goal", score.transform(), {0.5f, 1.0f}, {0, 0}, {380, 24}, {0.5f, 1.0f}),
             "FIRST TO {}", std::to_string(GameManager::EnemiesTdm), 16, TextAlign::Center, kMuted);
  }

  hud.crosshair = &crosshair(rt, hudRoot);
  GameObject& banner =
      element(rt, "HeadShotBanner", hudRoot, {0.5f, 0.0f}, {0, 124}, {440, 70}, {0.5f, 0.0f});
  hud.headShotImage = &paint(banner, {0.62f, 0.06f, 0.04f, 0.86f}, false);
  paint(element(rt, "Stripe", banner.transform(), {0.5f, 1.0f}, {0, 0}, {440, 5}, {0.5f, 1.0f}),
        kGold, false);
  label(stretched(rt, "Label", banner.transform()), "HEADSHOT!", 44, TextAlign::Center, kWhite);
  banner.setActive(false);
  hud.headShotBanner = &banner;

  // The low-health warning: a red-black tint and bands that darken toward the edge.
  GameObject& edge = stretched(rt, "LowHealthEdge", hudRoot);
  paint(edge, {0.35f, 0.0f, 0.0f, 0.22f}, false);
  // The bands overlap, and that makes the gradient. Within 36 of the edge four layers of 0.26 lie
  // on each other and cover 1 - 0.74^4, about 70 percent; between 118 and 170 a single layer
  // covers 26 percent. The side bands are 1.4 times as deep as those above and below. The images
  // are listed by depth, each time top, bottom, left, right.
  for (float depth : {36.0f, 72.0f, 118.0f, 170.0f}) {
    const Vec4 band{0.18f, 0.0f, 0.0f, 0.26f};
    hud.lowHealthBands.emplace_back(&paint(element(rt, "Top", edge.transform(), {0.5f, 0.0f}, {0, 0}, {1280, depth}, {0.5f, 0.0f}), band, false));
    hud.lowHealthBands.emplace_back(&paint(element(rt, "Bottom", edge.transform(), {0.5f, 1.0f}, {0, 0}, {1280, depth}, {0.5f, 1.0f}), band, false));
    hud.lowHealthBands.emplace_back(&paint(element(rt, "Left", edge.transform(), {0.0f, 0.5f}, {0, 0}, {depth * 1.4f, 720}, {0.0f, 0.5f}), band, false));
    hud.lowHealthBands.emplace_back(&paint(element(rt, "Right", edge.transform(), {1.0f, 0.5f}, {0, 0}, {depth * 1.4f, 720}, {1.0f, 0.5f}), band, false));
  }
  hud.lowHealthEdge = &edge;

  GameObject& controls = stretched(rt, "Controls", hudRoot);
  // A finger dragged anywhere off the buttons turns the view (the buttons take their own
  // touches first).
  controls.addComponent<TouchPad>(ScreenRegion::screenUnits({0, 0}, {1, 1}), 0.12f);
  // Right thumb, up the right edge and clear of the rifle (which fills the bottom right):
  // a big fire button, the scope above it, reload beside.
  Button& fire = button(rt, "FireButton", controls.transform(), {1.0f, 0.5f}, {-40, 60},
                        {176, 176}, {0.80f, 0.16f, 0.10f, 0.80f}, "FIRE", 36, true, {1.0f, 0.5f});
  // Fire has no click listener. Holding the button acts as the input named Fire1, the name the key
  // strip also uses for firing, so holding works and not just a tap. Reload is done the same way.
  fire.gameObject().addComponent<HoldButtonInput>().button = "Fire1";
  hud.fireButton = &fire.gameObject();
  Button& zoom = button(rt, "ZoomButton", controls.transform(), {1.0f, 0.5f}, {-68, -98},
                        {120, 120}, {0.10f, 0.12f, 0.14f, 0.70f}, "SCOPE", 24, true, {1.0f, 0.5f});
  Button& reload =
      button(rt, "ReloadButton", controls.transform(), {1.0f, 0.5f}, {-236, 20}, {110, 110},
             {0.10f, 0.12f, 0.14f, 0.70f}, "RELOAD", 20, true, {1.0f, 0.5f});
  reload.gameObject().addComponent<HoldButtonInput>().button = "Reload";
  hud.reloadButton = &reload.gameObject();
  // Bottom left, just right of the consumables (at any window width) and clear of the
  // rifle, which fills the bottom right.
  GameObject& ammo = element(rt, "AmmoReadout", controls.transform(), {0.0f, 1.0f}, {408, -30},
                             {160, 52}, {0.0f, 1.0f});
  paint(ammo, kPlate, false);
  GameObject& ammoText = stretched(rt, "AmmoText", ammo.transform());
  label(ammoText, "", 30);
  ammoText.addComponent<AmmoReadout>();
  hud.ammoReadout = &ammo;
  hud.controls = &controls;
  hud.zoomButton = &zoom.gameObject();
  hud.zoomDial = &buildZoomDial(rt, controls.transform());

  // With keys or a pad the thumb controls give way to this strip, right of the view and
  // above the rifle. It stands in a place of its own that the scope empties: the strip
  // would cover the right of the scope's circle.
  GameObject& stripPlace = stretched(rt, "ControlHintsPlace", controls.transform());
  hud.hintStripPlace = &stripPlace;
  GameObject& strip =
      element(rt, "ControlHints", stripPlace.transform(), {1.0f, 0.5f}, {-230, -40}, {190, 185}, {1.0f, 0.5f});
  paint(strip, {0.02f, 0.03f, 0.04f, 0.45f}, false);
  const struct {
    const char *keyboard, *pad, *caption, *input;
  } rows[] = {{"LMB", "RT", "FIRE", "Fire1"},
              {"RMB", "LT", "SCOPE", "Fire2"},
              {"WHEEL", "LB RB", "ZOOM", ""},
              {"R", "X", "RELOAD", "Reload"},
              {"TAB", "-", "POINTER", ""}};
  // Five rows of 35 start at 8, 43, 78, 113 and 148. The last cap is 28 high and ends at 176,
  // inside the strip's 185. Another row needs a taller strip.
  float rowY = 8;
  for (const auto& r : rows) {
    keyCap(rt, strip.transform(), {0.0f, 0.0f}, {10, rowY}, hud, r.keyboard, r.pad, 56, {0.0f, 0.0f},
           r.input);
    label(element(rt, "Caption", strip.transform(), {0.0f, 0.0f}, {76, rowY}, {110, 28}, {0.0f, 0.0f}),
          r.caption, 17, TextAlign::Left, kMuted);
    rowY += 35;
  }
  // The strip joins the list beside its own key caps, so its background and captions are switched
  // together with them.
  hud.hintObjects.emplace_back(&strip);

  // --- gameplay buttons: a canvas inside the gameplay canvas, so it comes and goes with it ---
  GameObject& ui = canvas(rt, "GamePLayUiCanvas", 2, &play.transform());
  // Set here as well as on the gameplay canvas, so that the buttons and the plates grow by the
  // same factor.
  ui.getComponent<Canvas>()->followsInterfaceScale = true;
  Transform& uiRoot = stretched(rt, "Buttons", ui.transform()).transform();
  Button& pause = button(rt, "PauseButton", uiRoot, {1.0f, 0.0f}, {-22, 18}, {76, 76},
                         {0.02f, 0.03f, 0.04f, 0.62f}, "", 0, true, {1.0f, 0.0f});
  pauseIcon(rt, pause.transform());
  hud.pauseButton = &pause;
  keyCap(rt, pause.transform(), {0.5f, 1.0f}, {0, 6}, hud, "ESC", "START", 58, {0.5f, 0.0f});
  Button& autoShoot = button(rt, "AutoShootButton", uiRoot, {1.0f, 0.0f}, {-112, 24}, {150, 64},
                             kGrey, "", 0, false, {1.0f, 0.0f});
  hud.autoShootImage = autoShoot.getComponent<Image>();
  hud.autoShootLabel = &label(stretched(rt, "Label", autoShoot.transform()), "AUTO OFF", 24);
  hud.autoShootButton = &autoShoot;
  keyCap(rt, autoShoot.transform(), {0.5f, 1.0f}, {0, 6}, hud, "T", "D-UP", 58, {0.5f, 0.0f},
         MissionControls::kAutoShoot);
  // The consumables stand at 26, 156 and 286, each 104 wide, with 26 between them. They are raised
  // 48 from the bottom because their captions hang below them.
  Button& medKit = consumable(rt, "MedKitButton", uiRoot, {26, -48}, {0.10f, 0.12f, 0.14f, 0.72f},
                              "MED KIT", hud.medKitCount);
  medKitIcon(rt, medKit.transform());
  hud.medKitButton = &medKit;
  keyCap(rt, medKit.transform(), {0.0f, 0.0f}, {-4, -4}, hud, "H", "D-LEFT", 66, {0.0f, 0.0f},
         MissionControls::kMedKit);
  Button& strike = consumable(rt, "AirStrikeButton", uiRoot, {156, -48},
                              {0.10f, 0.12f, 0.14f, 0.72f}, "AIR STRIKE", hud.airStrikeCount);
  airStrikeIcon(rt, strike.transform());
  hud.airStrikeButton = &strike;
  keyCap(rt, strike.transform(), {0.0f, 0.0f}, {-4, -4}, hud, "X", "D-RIGHT", 72, {0.0f, 0.0f},
         MissionControls::kAirStrike);
  Button& shield = consumable(rt, "ShieldButton", uiRoot, {286, -48}, {0.10f, 0.12f, 0.14f, 0.72f},
                              "SHIELD", hud.shieldCount);
  shieldIcon(rt, shield.transform());
  hud.shieldButton = &shield;
  keyCap(rt, shield.transform(), {0.0f, 0.0f}, {-4, -4}, hud, "E", "D-DOWN", 72, {0.0f, 0.0f},
         MissionControls::kShield);

  // Loadouts: each a column of the weapons it carries, on the left edge.
  // Each button is captioned with the name of the weapon it gives.
  const struct {
    // The numbers are those passed to WeaponRack::selectWeapon when a button is clicked. Their
    // order in a pair matters too: the first gets key 1 and the second key 2.
    const char* name;
    std::vector<int> weapons;
  } loadouts[] = {{"Loadout0", {1, 4}}, {"Loadout1", {2, 5}}, {"Loadout2", {3, 6}}};
  auto weaponCaption = [&](int number) {
    // The name function may be unset or return nothing for a number. Either way the caption
    // becomes WEAPON and the number, so no button is left blank.
    std::string text = weaponName ? weaponName(number) : std::string();
    if (text.empty()) text = "WEAPON " + std::to_string(number);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for letters outside ASCII.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  for (const auto& l : loadouts) {
    GameObject& set =
        element(rt, l.name, uiRoot, {0.0f, 0.5f}, {22, -40}, {150, 150}, {0.0f, 0.5f});
    WeaponButtonSet s{&set, {}};
    float y = 0;
    for (int number : l.weapons) {
      Button& b = button(rt, "WeaponButton", set.transform(), {0.0f, 0.0f}, {0, y}, {150, 64},
                         {0.02f, 0.03f, 0.04f, 0.62f}, weaponCaption(number), 17, false, {0.0f, 0.0f});
      s.buttons.emplace_back(&b, number);
      // The size is read after the button was added, so 1 means this is the first one. Whatever
      // follows gets key 2, which suits the pairs above; a third weapon would need a key of its
      // own.
      const bool first = s.buttons.size() == 1;
      keyCap(rt, b.transform(), {1.0f, 0.5f}, {-6, 0}, hud, first ? "1" : "2", "Y", 30, {1.0f, 0.5f},
             first ? MissionControls::kWeapon1 : MissionControls::kWeapon2, MissionControls::kNextWeapon);
      y += 74;
    }
    // The sets share one place on the left edge and start hidden. Showing two at once would draw
    // one over the other.
    set.setActive(false);
    hud.weaponSets.push_back(std::move(s));
  }
  hud.uiCanvas = &ui;
  hud.gamePlayCanvas = &play;

  // The med-kit tutorial: the fight stands still and an arrow shows the button (the panel
  // takes no taps, so the button under it still works).
  GameObject& tut = canvas(rt, "MedKitTutorial", 13);
  paint(stretched(rt, "Shade", tut.transform()), {0, 0, 0, 0.45f}, false);
  GameObject& tip = element(rt, "Tip", tut.transform(), {0.0f, 1.0f}, {40, -200}, {560, 132}, {0.0f, 1.0f});
  paint(tip, kPanel, false);
  paint(element(rt, "Stripe", tip.transform(), {0.0f, 0.5f}, {0, 0}, {8, 132}, {0.0f, 0.5f}), kRed, false);
  label(element(rt, "Title", tip.transform(), {0.0f, 0.0f}, {28, 14}, {520, 44}, {0.0f, 0.0f}), "YOU ARE HIT!", 34,
        TextAlign::Left, kGold);
  label(element(rt, "Text", tip.transform(), {0.0f, 0.0f}, {28, 64}, {520, 60}, {0.0f, 0.0f}),
        "Tap the MED KIT to heal before you go on.", 24, TextAlign::Left, kWhite);
  // An arrow down to the button: a shaft and a head of shrinking bars.
  GameObject& arrow = element(rt, "Arrow", tut.transform(), {0.0f, 1.0f}, {78, -176}, {40, 60}, {0.5f, 0.0f});
  paint(element(rt, "Shaft", arrow.transform(), {0.5f, 0.0f}, {0, 0}, {10, 34}, {0.5f, 0.0f}), kGold, false);
  // The bars are 34, 27, 20, 13 and 6 wide, each 5 lower than the one before, which makes a
  // stepped point ending at 59 in the 60 high box.
  for (int i = 0; i < 5; ++i)
    paint(element(rt, "Head", arrow.transform(), {0.5f, 0.0f}, {0, 34.0f + 5.0f * i}, {34.0f - 7.0f * i, 5}, {0.5f, 0.0f}),
          kGold, false);
  tut.setActive(false);
  hud.medKitTutorial = &tut;

  GameObject& message = element(rt, "MedicMessage", uiRoot, {0.0f, 1.0f}, {26, -190}, {430, 58}, {0.0f, 1.0f});
  paint(message, {0.02f, 0.03f, 0.04f, 0.82f}, false);
  label(stretched(rt, "Text", message.transform()), "HEALTH STILL HIGH - KEEP THE MED KIT", 22, TextAlign::Center,
        kGold);
  message.setActive(false);
  hud.medicMessage = &message;
  // Stands on the same spot as the medic message, so the two are not meant to be shown together.
  GameObject& full = element(rt, "ShieldMessage", uiRoot, {0.0f, 1.0f}, {26, -190}, {430, 58}, {0.0f, 1.0f});
  paint(full, {0.02f, 0.03f, 0.04f, 0.82f}, false);
  label(stretched(rt, "Text", full.transform()), "ARMOUR STILL FULL - KEEP THE SHIELD", 22, TextAlign::Center,
        {0.56f, 0.76f, 1.0f, 1});
  full.setActive(false);
  hud.shieldMessage = &full;

  // --- the red of a lost fight, under the result panels ---
  GameObject& death = canvas(rt, "DeathEffect", 3);
  paint(stretched(rt, "Tint", death.transform()), {0.55f, 0.02f, 0.02f, 0.42f}, false);
  death.setActive(false);
  hud.deathEffect = &death;

  // --- pause menu ---
  GameObject& pauseCanvas = canvas(rt, "PausePanel", 10);
  Card pc = card(rt, "Menu", pauseCanvas.transform(), {560, 470}, kBlue, "PAUSED");
  Transform& pb = pc.body->transform();
  addPopIn(*pc.body);  // lands with the clock stopped too
  labelKey(element(rt, "Level", pb, {0.5f, 0.0f}, {0, 108}, {500, 40}, {0.5f, 0.0f}), title.key, title.value, 26,
        TextAlign::Center, kMuted);
  // The three buttons cover 166 to 246, 262 to 334 and 350 to 422 in a card 470 high, which leaves
  // little room for a fourth.
  hud.resumeButton = &button(rt, "ResumeButton", pb, {0.5f, 0.0f}, {0, 166}, {380, 80}, kGreen,
                             "RESUME", 36, false, {0.5f, 0.0f});
  hud.restartButton = &button(rt, "RestartButton", pb, {0.5f, 0.0f}, {0, 262}, {380, 72}, kOrange,
                              "RESTART", 30, false, {0.5f, 0.0f});
  hud.homeButton = &button(rt, "HomeButton", pb, {0.5f, 0.0f}, {0, 350}, {380, 72}, kGrey,
                           "MAIN MENU", 30, false, {0.5f, 0.0f});
  pauseCanvas.setActive(false);
  hud.pausePanel = &pauseCanvas;

  // --- mission success: the campaign's reward, or the team scoreboard ---
  GameObject& success = canvas(rt, "LevelSuccessPanel", 10);
  // The analytics component lives on an object of its own and is pointed at the success canvas,
  // which is switched off further down. It therefore stays active while the canvas is hidden.
  rt.createObject("LevelCompleteAnalytics").addComponent<level_complete_analytics>().successScreen = &success;
  paint(stretched(rt, "Shade", success.transform()), {0, 0, 0, 0.45f});
  // The success canvas holds two layouts. This one stays on inside the hidden canvas and the team
  // battle's is switched off, so a team result has to swap them.
  GameObject& campaign = stretched(rt, "CompaignSuccessPanel", success.transform());
  Card sc = card(rt, "Result", campaign.transform(), {720, 560}, kGreen, "MISSION COMPLETE", false);
  Transform& sb = sc.body->transform();
  addPopIn(*sc.body);
  labelKey(element(rt, "Level", sb, {0.5f, 0.0f}, {0, 100}, {600, 40}, {0.5f, 0.0f}), title.key, title.value, 24,
        TextAlign::Center, kMuted);
  hud.killsResultText = &statRow(rt, sb, 150, 620, "ENEMIES KILLED");
  hud.headShotsResultText = &statRow(rt, sb, 216, 620, "HEADSHOTS");
  GameObject& reward = element(rt, "Reward", sb, {0.5f, 0.0f}, {0, 292}, {620, 120}, {0.5f, 0.0f});
  paint(reward, {1.0f, 0.78f, 0.18f, 0.10f}, false);
  label(element(rt, "Caption", reward.transform(), {0.5f, 0.0f}, {0, 8}, {600, 30}, {0.5f, 0.0f}),
        "COINS EARNED", 22, TextAlign::Center, kGold);
  coin(rt, reward.transform(), {0.5f, 0.0f}, {-230, 76}, 52);
  // Anchored at its left edge beside the coin, so a longer amount grows to the right and does not
  // run over the coin.
  hud.totalCoinsText = &label(element(rt, "TotalCoins", reward.transform(), {0.5f, 0.0f}, {-192, 76},
                                      {240, 70}, {0.0f, 0.5f}),
                              "0", 60, TextAlign::Left, kGold);
  Transform& rewardBox = reward.transform();
  resultButtons(rt, sb, hud);

  GameObject& tdm = stretched(rt, "TdmSuccessPanel", success.transform());
  // First the player's own team, then the whole scoreboard.
  Card cs = card(rt, "CharShowPanel", tdm.transform(), {560, 560}, kBlue, "YOUR SQUAD", false);
  Transform& csb = cs.body->transform();
  // The two captions stand on the same spot here, as they do on the scoreboard. Both are built
  // visible, and InGameGUI receives both so that one can be hidden.
  hud.victoryOnCharShow = &caption(rt, csb, "Victory", "VICTORY", kGold, 104);
  hud.defeatOnCharShow = &caption(rt, csb, "Defeat", "DEFEAT", {0.95f, 0.32f, 0.26f, 1}, 104);
  teamColumn(rt, csb, "Squad", {0, 180}, "KILLS", kBlue, true, {"YOU", "ALPHA", "BRAVO", "CHARLIE"},
             hud.charShowTexts);
  hud.continueButton = &button(rt, "ContinueButton", csb, {0.5f, 1.0f}, {0, -30}, {300, 76}, kGreen,
                               "CONTINUE", 32, false, {0.5f, 1.0f});
  hud.charShowPanel = cs.root;

  Card vs = card(rt, "VictoryPanelAfterCharShow", tdm.transform(), {840, 630}, kBlue, "SCOREBOARD",
                 false);
  Transform& vsb = vs.body->transform();
  hud.victoryOnScoreboard = &caption(rt, vsb, "Victory", "VICTORY", kGold, 100);
  hud.defeatOnScoreboard = &caption(rt, vsb, "Defeat", "DEFEAT", {0.95f, 0.32f, 0.26f, 1}, 100);
  teamColumn(rt, vsb, "OurTeam", {-190, 176}, "YOUR TEAM", kBlue, true,
             {"YOU", "ALPHA", "BRAVO", "CHARLIE"}, hud.scoreboardTexts);
  // Adds to the same list as the player's team, which must be built first. Entries 0 to 3 are then
  // the player's side and 4 to 7 the enemy, and InGameGUI receives the list in that order.
  teamColumn(rt, vsb, "EnemyTeam", {190, 176}, "ENEMY", kRed, false,
             {"VIPER", "COBRA", "JACKAL", "WOLF"}, hud.scoreboardTexts);
  // The team totals under their columns.
  for (auto [name, x, out] : {std::tuple{"PlayerDeaths", -190.0f, &hud.ourTotalText},
                              std::tuple{"EnemyDeaths", 190.0f, &hud.theirTotalText}}) {
    // The columns start at 176 and are 250 high, so they end at 426 and the totals sit 10 below.
    // The x values repeat the columns' own. Another name in a column would need the totals moved
    // down by 46.
    GameObject& total = element(rt, name, vsb, {0.5f, 0.0f}, {x, 436}, {330, 46}, {0.5f, 0.0f});
    paint(total, {1, 1, 1, 0.10f}, false);
    label(element(rt, "Caption", total.transform(), {0.0f, 0.5f}, {18, 0}, {150, 46}, {0.0f, 0.5f}),
          "TOTAL", 22, TextAlign::Left, kMuted);
    *out = &label(
        element(rt, "Value", total.transform(), {1.0f, 0.5f}, {-18, 0}, {120, 46}, {1.0f, 0.5f}),
        "0", 32, TextAlign::Right);
  }
  resultButtons(rt, vsb, hud);
  hud.victoryAfterCharShow = vs.root;
  // Off at first, while the squad card stays on, so the squad is what a team result opens with.
  vs.root->setActive(false);
  tdm.setActive(false);
  success.setActive(false);
  hud.successPanel = &success;
  hud.campaignSuccess = &campaign;
  hud.tdmSuccess = &tdm;

  // --- mission failed ---
  GameObject& fail = canvas(rt, "LevelFailPanel", 10);
  fail.addComponent<Level_Fail_Analytics>();
  Card fc = card(rt, "Result", fail.transform(), {680, 400}, kRed, "MISSION FAILED");
  Transform& fb = fc.body->transform();
  addPopIn(*fc.body);
  label(element(rt, "Message", fb, {0.5f, 0.0f}, {0, 112}, {600, 40}, {0.5f, 0.0f}),
        "You were taken out. Stock up and try again.", 26, TextAlign::Center, kMuted);
  hud.retryButton = &button(rt, "RetryButton", fb, {0.5f, 0.0f}, {0, 180}, {400, 82}, kOrange,
                            "TRY AGAIN", 36, false, {0.5f, 0.0f});
  hud.failStoreButton = &button(rt, "StoreButton", fb, {0.5f, 0.0f}, {-105, 282}, {190, 70}, kGreen,
                                "STORE", 28, false, {0.5f, 0.0f});
  hud.failHomeButton = &button(rt, "HomeButton", fb, {0.5f, 0.0f}, {105, 282}, {190, 70}, kGrey,
                               "MAIN MENU", 26, false, {0.5f, 0.0f});
  fail.setActive(false);
  hud.failPanel = &fail;

  // --- prompts over the result ---
  GameObject& prompts = canvas(rt, "Prompts", 12);
  // Fills in the two button references as it builds, because bindMissionHud attaches the handlers
  // later through the MissionHud. Centres at -118 and 118 with a width of 210 leave a gap of 26.
  auto buttonPair = [&rt](Card& c, const char* yesName, const std::string& yes, Vec4 yesColor,
                          const char* noName, const std::string& no, Ref<Button>& yesOut,
                          Ref<Button>& noOut) {
    Transform& b = c.body->transform();
    yesOut = &button(rt, yesName, b, {0.5f, 1.0f}, {-118, -28}, {210, 70}, yesColor, yes, 28, false,
                     {0.5f, 1.0f});
    noOut = &button(rt, noName, b, {0.5f, 1.0f}, {118, -28}, {210, 70}, kGrey, no, 28, false,
                    {0.5f, 1.0f});
  };
  auto single = [&rt](Card& c, const char* name, const std::string& text, Ref<Button>& out) {
    out = &button(rt, name, c.body->transform(), {0.5f, 1.0f}, {0, -28}, {240, 70}, kGreen, text,
                  30, false, {0.5f, 1.0f});
  };
  Card like = prompt(rt, "WantToRate", prompts.transform(), kBlue, "ENJOYING THE GAME?",
                     "Tell us how the missions are treating you.");
  buttonPair(like, "YesButton", "YES!", kGreen, "NoButton", "NOT REALLY", hud.likeYes, hud.likeNo);
  hud.wantToRate = like.root;
  Card rate = prompt(rt, "RateUsPanel", prompts.transform(), kOrange, "RATE US",
                     "A few stars help more soldiers find the ridge.");
  buttonPair(rate, "RateButton", "RATE NOW", kGreen, "LaterButton", "LATER", hud.rateNow,
             hud.rateLater);
  hud.rateUsPanel = rate.root;
  Card share = prompt(rt, "ShareUsPanel", prompts.transform(), kBlue, "SHARE & EARN",
                      "Share the game with a friend and get 100 coins.");
  buttonPair(share, "ShareButton", "SHARE", kGreen, "CloseButton", "CLOSE", hud.shareButton,
             hud.shareClose);
  hud.shareUsPanel = share.root;
  Card added = prompt(rt, "ShareAddedCoins", prompts.transform(), kGreen, "+100 COINS",
                      "Thanks for sharing! The coins are in your wallet.");
  single(added, "OkButton", "GREAT", hud.shareAddedOk);
  hud.shareAddedCoins = added.root;
  Card doubled = prompt(rt, "DoubledPanel", prompts.transform(), kGold, "REWARD DOUBLED", "");
  coin(rt, doubled.body->transform(), {0.5f, 0.0f}, {-90, 190}, 52);
  hud.doubleCoinsText = &label(element(rt, "DoubleCoins", doubled.body->transform(), {0.5f, 0.0f},
                                       {-54, 190}, {300, 70}, {0.0f, 0.5f}),
                               "0", 60, TextAlign::Left, kGold);
  single(doubled, "OkButton", "COLLECT", hud.doubledOk);
  hud.doubledPanel = doubled.root;
  Card rewardCard = prompt(rt, "RewardPanel", prompts.transform(), kGold, "FREE COINS",
                           "Your coins have been added.");
  single(rewardCard, "CloseButton", "OK", hud.rewardClose);
  hud.rewardPanel = rewardCard.root;
  // Needs both the reward box on the campaign card and the prompts canvas, so it can run only once
  // both are built.
  hud.offers = buildMissionOffers(rt, rewardBox, prompts.transform());

  // --- the store, over everything but the loading screen, and its not-enough-coins notice ---
  StoreScreen store = buildStoreScreen(rt, shippedStoreTable(), 14);
  hud.storePanel = store.root;
  hud.notEnoughPanel = store.notice;

  // --- loading ---
  GameObject& loading = buildLoadingScreen(rt, 20);
  hud.loadingPanel = &loading;
  return hud;
}

std::shared_ptr<AudioClip> missionJingle(MissionJingle which) {
  static std::shared_ptr<AudioClip> cache[2];
  // Slot 1 is the victory tune and slot 0 serves the other value. The clip is generated on the
  // first request and the same one is returned afterwards.
  auto& clip = cache[which == MissionJingle::Victory ? 1 : 0];
  if (clip) return clip;
  // A bugle-like tone (a few odd harmonics) per note, each with a quick attack and a fade.
  struct Note {
    float hz, start, length;
  };
  const std::vector<Note> goodJob = {{523.25f, 0.0f, 0.16f}, {783.99f, 0.17f, 0.42f}};
  const std::vector<Note> victory = {{392.0f, 0.0f, 0.14f},
                                     {523.25f, 0.15f, 0.14f},
                                     {659.25f, 0.30f, 0.14f},
                                     {783.99f, 0.45f, 0.55f}};
  const auto& notes = which == MissionJingle::Victory ? victory : goodJob;
  // The clip runs 0.05 seconds past the end of the last note: 0.45 + 0.55 + 0.05 = 1.05 for
  // victory and 0.17 + 0.42 + 0.05 = 0.64 for the other. The notes must stay in time order, since
  // only the last is looked at.
  SoundSynth s(notes.back().start + notes.back().length + 0.05f, 1, 44100);
  // The decay is divided by the note's length, so a short note dies away faster: 2.6 / 0.14 is
  // about 18.6 and 2.6 / 0.55 about 4.7.
  for (const Note& n : notes)
    s.add(SynthTone{.hz = n.hz,
                    .start = n.start,
                    .length = n.length,
                    .level = 0.32f,
                    .envelope = {.attack = 0.012f, .decay = 2.6f / n.length, .release = 0.01f},
                    .partials = {{1.0f, 1.0f}, {3.0f, 0.45f}, {5.0f, 0.2f}}});
  clip = s.limit().clip(which == MissionJingle::Victory ? "victory" : "good_job");
  return clip;
}

// Hands the built widgets to InGameGUI and sets up the objects that drive them. Call it once for a
// HUD: a second call would add each listener again, so a click would act twice, and would append
// the weapon sets again. The body and the rack may be null; then the health display is not
// updated, or the weapon buttons do nothing when clicked.
void bindMissionHud(Runtime& rt, const MissionHud& hud, InGameGUI& gui, PlayerBody* body,
                    WeaponRack* rack, bool teamBattle) {
  gui.GamePlayCanvas = hud.gamePlayCanvas;
  gui.GamePLayUiCanvas = hud.uiCanvas;
  gui.HeadShotBanner = hud.headShotBanner;
  gui.HeadShotImage = hud.headShotImage;
  gui.enemies_killed_count = hud.killsText;
  gui.PlayerDeathsCount = hud.ourKillsText;
  gui.EnemyDeathCount = hud.theirKillsText;
  gui.air_strike_count = hud.airStrikeCount;
  gui.medi_kit_count = hud.medKitCount;
  gui.shield_count = hud.shieldCount;
  gui.pause_panel = hud.pausePanel;
  gui.store_panel = hud.storePanel;
  gui.ingame_penel = hud.inPlay;
  gui.loading_obj = hud.loadingPanel;
  gui.want_to_rate = hud.wantToRate;
  gui.rate_us_panel_ = hud.rateUsPanel;
  gui.share_us_panel = hud.shareUsPanel;
  gui.share_added_coins = hud.shareAddedCoins;
  gui.doubled_panel = hud.doubledPanel;
  gui.reward_panel = hud.rewardPanel;
  gui.not_enough_panel = hud.notEnoughPanel;
  gui.double_coins_text = hud.doubleCoinsText;
  gui.game_end_total_coins = hud.totalCoinsText;
  gui.game_end_enimies_killed_count = hud.killsResultText;
  gui.game_end_head_shot_count = hud.headShotsResultText;
  gui.AutoShootImage = hud.autoShootImage;
  // The colours of the auto-shoot button when on and off. The off colour is the same dark plate
  // that the weapon buttons use.
  gui.OnAutoShootSprite.color = {0.18f, 0.64f, 0.30f, 0.92f};
  gui.OffAutoShootSprite.color = {0.02f, 0.03f, 0.04f, 0.62f};
  gui.FireButton = hud.fireButton;
  // Appended in the order of the loadouts, so an index into WeaponButtons is also the loadout's
  // number.
  for (const auto& set : hud.weaponSets) gui.WeaponButtons.push_back(set.set);
  gui.level_success_panel = hud.successPanel;
  gui.level_fail_panel = hud.failPanel;
  gui.death_effect = hud.deathEffect;
  gui.Cross_hair = hud.crosshair;
  gui.TdmSuccessPanel = hud.tdmSuccess;
  gui.CompaignSuccessPanel = hud.campaignSuccess;
  gui.CharShowPanel = hud.charShowPanel;
  gui.VictoryPanelAfterCharShow = hud.victoryAfterCharShow;
  gui.VictoryTextOnCharShowPanel = hud.victoryOnCharShow;
  gui.DefeatTextOnCharShowPanel = hud.defeatOnCharShow;
  gui.VictoryTextOnVictoryPanelAfterCharShow = hud.victoryOnScoreboard;
  gui.DefeatTextOnVictoryPanelAfterCharShow = hud.defeatOnScoreboard;
  gui.TextsForFillingUp = hud.scoreboardTexts;
  gui.CharShowTexts = hud.charShowTexts;
  gui.PlayerDeaths = hud.ourTotalText;
  gui.EnemyDeaths = hud.theirTotalText;

  // Every button to its handler, by name, as the interface would call it.
  Ref<InGameGUI> g(&gui);
  // A button that was not built is skipped. The listener holds a Ref to the interface and tests it
  // at the click, so a button that outlives it does nothing.
  auto on = [g](const Ref<Button>& b, Message<> handler) {
    if (b)
      b->onClick.addListener([g, handler] {
        if (g) g->gameObject().sendMessage(handler, SendOptions::RequireReceiver);
      });
  };
  auto onArg = [g](const Ref<Button>& b, Message<int> handler, int arg) {
    if (b)
      b->onClick.addListener([g, handler, arg] {
        if (g) g->gameObject().sendMessage(handler, arg, SendOptions::RequireReceiver);
      });
  };
  on(hud.pauseButton, msg::hud::paused_btn_pressed);
  on(hud.autoShootButton, msg::hud::AutoShootButtonPressed);
  on(hud.medKitButton, msg::hud::medi_kit_pressed);
  on(hud.airStrikeButton, msg::hud::air_strike_pressed);
  on(hud.shieldButton, msg::hud::shield_pressed);
  on(hud.resumeButton, msg::hud::resume_pressed);
  on(hud.restartButton, msg::hud::restart_btn_pressed);
  on(hud.homeButton, msg::hud::home_btn_pressed);
  // These lists hold one button from the campaign card and one from the scoreboard, so both cards
  // behave alike.
  for (const auto& b : hud.nextButtons) on(b, msg::hud::next_button_pressed);
  for (const auto& b : hud.restartButtons) on(b, msg::hud::restart_btn_pressed);
  for (const auto& b : hud.homeButtons) on(b, msg::hud::home_btn_pressed);
  on(hud.continueButton, msg::hud::ContinuePressed);
  on(hud.retryButton, msg::hud::restart_btn_pressed);
  on(hud.failStoreButton, msg::hud::buy_button_pressed);
  on(hud.failHomeButton, msg::hud::home_btn_pressed);
  // Both answers go to one handler, which gets 1 for yes and 0 for no.
  onArg(hud.likeYes, msg::hud::yes_or_no, 1);
  onArg(hud.likeNo, msg::hud::yes_or_no, 0);
  // The result screen's rating dialog: rating opens the store page, later just closes it.
  if (hud.rateUsPanel) {
    // The dialog component is added to the panel here, and its two buttons call it directly
    // instead of sending a message to InGameGUI.
    Ref<rate_us_panel> dialog(&hud.rateUsPanel->addComponent<rate_us_panel>());
    if (hud.rateNow)
      hud.rateNow->onClick.addListener([dialog] {
        if (dialog) dialog->rate_us_ingame_pressed();
      });
    if (hud.rateLater)
      hud.rateLater->onClick.addListener([dialog] {
        if (dialog) dialog->close_ingame_pressed();
      });
  }
  on(hud.shareButton, msg::hud::share_game);
  on(hud.shareClose, msg::hud::share_close_btn);
  on(hud.shareAddedOk, msg::hud::ok_pressed_share_added_coins);
  on(hud.doubledOk, msg::hud::ok_pressed_doubled);
  on(hud.rewardClose, msg::hud::close_reward_panel);
  // The number is captured by an initialiser because it comes from a structured binding, which
  // lambdas could not capture by name before C++20. With no rack the loop adds no listeners.
  for (const auto& set : hud.weaponSets)
    for (const auto& [b, number] : set.buttons)
      if (b && rack)
        b->onClick.addListener([r = Ref<WeaponRack>(rack), number = number] {
          // A weapon switched to in play is the one carried from now on.
          if (r && r->selectWeapon(number)) prefs().setInt(PrefKeys::MyWeapon.name, number);
        });

  // The binding has an object of its own outside the canvases. Its Update must go on while the HUD
  // is hidden, or a replay's end would not bring the HUD back. Its fields are filled in after the
  // component is added, and until gui is set inPlay answers false.
  GameObject& binding = rt.createObject("HudBinding");
  MissionHudBinding& bind = binding.addComponent<MissionHudBinding>();
  bind.gui = &gui;
  bind.body = body;
  bind.healthFill = hud.healthFill;
  bind.armourFill = hud.armourFill;
  bind.armourText = hud.armourText;
  bind.healthText = hud.healthText;
  bind.autoShootLabel = hud.autoShootLabel;
  bind.teamBattle = teamBattle;
  if (hud.pauseButton) bind.pauseButton = &hud.pauseButton->gameObject();
  bind.pausePanel = hud.pausePanel;
  bind.startPanel = hud.startPanel;
  bind.storePanel = hud.storePanel;
  MenuNavigator& keys = binding.addComponent<MenuNavigator>();
  keys.handlesBack = false;  // Escape pauses and resumes
  // These are the object names given to the buttons in buildMissionHud. A button renamed there
  // must be renamed here, or it is no longer preferred when its panel opens.
  keys.preferredNames = {"ResumeButton", "TapToStart", "NextButton", "RetryButton", "ContinueButton"};
  bind.panelKeys = &keys;
  MissionControls& controls = binding.addComponent<MissionControls>();
  // Ties each input name to the button it presses, so a key runs the same listeners as a tap. The
  // names match those given to the key caps, which keeps the hint and the action together.
  controls.actions = {{MissionControls::kMedKit, hud.medKitButton},
                      {MissionControls::kAirStrike, hud.airStrikeButton},
                      {MissionControls::kShield, hud.shieldButton},
                      {MissionControls::kAutoShoot, hud.autoShootButton}};
  // Keeps the order within a set: the first button answers to kWeapon1 and the second to kWeapon2,
  // as their key caps say.
  for (const auto& set : hud.weaponSets) {
    std::vector<Ref<Button>> buttons;
    for (const auto& [b, number] : set.buttons) buttons.push_back(b);
    controls.weaponSets.push_back(std::move(buttons));
  }
  controls.hints = hud.hints;
  controls.hintObjects = hud.hintObjects;
  // Thumb controls only: with keys and a mouse (or a pad) the fire button is the mouse's
  // (or the trigger's), and it gives way with the scope and reload buttons.
  controls.touchControls = {hud.fireButton, hud.zoomButton, hud.zoomDial, hud.reloadButton};
  bind.killMarker = hud.killMarker;
  bind.scoreBox = hud.scoreBox;
  bind.vitals = hud.vitals;
  // This is the list that hideDuringReplay switches off and on again. The pause button and the
  // consumables are covered by uiCanvas. The damage indicator and the enemy markers are held as
  // components, so their objects are added separately below.
  for (const Ref<GameObject>& o : {hud.vitals, hud.scoreBox, hud.uiCanvas, hud.crosshair})
    if (o) bind.combatHud.push_back(o);
  if (hud.damageIndicator) bind.combatHud.emplace_back(&hud.damageIndicator->gameObject());
  if (hud.enemyMarkers) bind.combatHud.emplace_back(&hud.enemyMarkers->gameObject());
}

}  // namespace rl
