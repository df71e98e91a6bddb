// Playing with a mouse and keyboard in a real window, with SDL events alone: the pointer
// is captured while the mission is played and comes back on every panel and when the
// window loses focus; a freed pointer presses HUD buttons without turning the view; a
// quick click fires once; relative motion turns the view with no edge.
#include "WindowSessionFixture.h"

#include "combat/CharacterDamage.h"
#include "combat/WeaponBehavior.h"
#include "level/EnemyWaveSystem.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/render/Camera.h"
#include "hud/InGameGUI.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/PointerCapture.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <filesystem>

namespace rl::test {
namespace {

class WindowControlsTest : public WindowSessionFixture<> {
 protected:
  void SetUp() override {
    WindowSessionFixture::SetUp();
    {
      auto save = PreferenceStore::open(dir_.path() / "prefs.sqlite");
      save->setInt("CutScenePlayed", 1);
    }
    openAt(1280, 720);
  }
  // The first mission in a window of this size (closing the one open before).
  void openAt(int width, int height) {
    session_.reset();
    GameManager::level_no = 1;
    GameManager::ModeNum = 0;
    app::WindowedOptions options = windowTestOptions("1", dir_.path(), 12345);
    options.width = width;
    options.height = height;
    RL_OPEN_WINDOW_OR_SKIP(session_, options);
  }

  InGameGUI& gui() { return *rt().findObjectOfType<InGameGUI>(); }
  InputSystem& input() { return rt().system<InputSystem>(); }
  WeaponBehavior* weapon() {
    WeaponRack* rack = rt().findObjectOfType<WeaponRack>();
    GameObject* o = rack ? rack->currentObject() : nullptr;
    return o ? o->getComponent<WeaponBehavior>() : nullptr;
  }

  // Past the start panel into play, the pointer captured.
  void startPlaying() {
    frames(5);
    ASSERT_TRUE(clickButton(*session_, "TapToStart"));
    frames(10);
    ASSERT_EQ(gui().Mode, InGameGUI::kPlaying);
    ASSERT_EQ(rt().find("StartPanel"), nullptr) << "the start panel stayed up";
  }
};

TEST_F(WindowControlsTest, PlayingCapturesThePointerAndRelativeMotionTurnsWithoutAnEdge) {
  frames(5);
  EXPECT_FALSE(input().pointerCaptured()) << "the start panel wants a free pointer";
  startPlaying();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(input().pointerCaptured());
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "SDL hides and holds the pointer";

  // Far more than the window is wide, in one motion: a captured pointer has no edge.
  const float before = look().yaw, pitchBefore = look().pitch;
  const float perPixel = look().sensitivity * look().degreesPerUnit *
                         input().axisBinding("Mouse X")->mouseSensitivity;
  ASSERT_GT(perPixel, 0.0f);
  pushRelativeMotion(*session_, 10000, 0);
  frames(1);
  EXPECT_NEAR(look().yaw - before, 10000.0f * perPixel, 0.01f);
  EXPECT_FLOAT_EQ(look().pitch, pitchBefore);

  // Escape pauses and gives the pointer back; resuming by a click captures it again.
  pressKey(*session_, SDL_SCANCODE_ESCAPE);
  frames(2);
  ASSERT_EQ(gui().Mode, InGameGUI::kPaused);
  EXPECT_FALSE(input().pointerCaptured());
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
  // The paused view doesn't move either.
  const float pausedYaw = look().yaw;
  pushRelativeMotion(*session_, 500, 0);
  frames(1);
  EXPECT_FLOAT_EQ(look().yaw, pausedYaw);
  ASSERT_TRUE(clickButton(*session_, "ResumeButton"));
  frames(3);
  EXPECT_EQ(gui().Mode, InGameGUI::kPlaying);
  EXPECT_TRUE(input().pointerCaptured());
}

TEST_F(WindowControlsTest, AFreedPointerPressesAHudButtonWithoutTurningTheView) {
  startPlaying();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(input().pointerCaptured());
  pressKey(*session_, SDL_SCANCODE_TAB);
  frames(2);
  ASSERT_FALSE(input().pointerCaptured()) << "the free-pointer key";
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);

  const float yaw = look().yaw, pitch = look().pitch;
  const bool autoShoot = gui().Active;
  // The way a hand moves the mouse: motion all the way to the button, then the click.
  GameObject* button = rt().find("AutoShootButton");
  ASSERT_NE(button, nullptr);
  Vec2 at = windowPointOf(*session_, screenRectOf(*button).center());
  pushMotionTo(*session_, at, {at.x - 640.0f, at.y - 360.0f});
  frames(1);
  ASSERT_TRUE(clickButton(*session_, "AutoShootButton"));
  frames(3);
  EXPECT_NE(gui().Active, autoShoot) << "the click did not press the button";
  EXPECT_FLOAT_EQ(look().yaw, yaw);
  EXPECT_FLOAT_EQ(look().pitch, pitch);
  frames(30);
  EXPECT_FLOAT_EQ(look().shownYaw(), yaw) << "the view drifted after the click";

  // A click on the world takes the pointer back and is not a shot.
  WeaponBehavior* w = weapon();
  ASSERT_NE(w, nullptr);
  const int rounds = w->bulletsLeft;
  clickAt(*session_, windowPointOf(*session_, {640, 300}));
  frames(30);
  EXPECT_TRUE(input().pointerCaptured());
  EXPECT_EQ(w->bulletsLeft, rounds) << "the click that took the pointer back fired";
}

TEST_F(WindowControlsTest, AClickWithinOneFrameFiresOnce) {
  startPlaying();
  if (HasFatalFailure()) return;
  frames(60);  // the rifle up and ready
  WeaponBehavior* w = weapon();
  ASSERT_NE(w, nullptr);
  const int rounds = w->bulletsLeft;
  ASSERT_GT(rounds, 1);
  // Press and release reach the game in the same frame.
  pushMouseEvent(*session_, SDL_MOUSEBUTTONDOWN, 640, 360);
  pushMouseEvent(*session_, SDL_MOUSEBUTTONUP, 640, 360);
  frames(60);
  EXPECT_EQ(w->bulletsLeft, rounds - 1);
}

// The first mission from the tap to start to the result, with the mouse alone: turn to a
// soldier by relative motion, open the scope with the right button, click to fire.
// The window is a small one: every frame of the mission is drawn, and a large window's
// frames cost several times as much to draw.
TEST_F(WindowControlsTest, TheFirstMissionIsWonWithTheMouse) {
  openAt(640, 360);
  if (IsSkipped() || HasFatalFailure()) return;
  startPlaying();
  if (HasFatalFailure()) return;
  int midX = 0, midY = 0;  // the middle of the window, where the mouse is clicked
  SDL_GetWindowSize(session_->window().sdlWindow(), &midX, &midY);
  midX /= 2;
  midY /= 2;
  const std::filesystem::path bin(RL_BINARY_DIR);
  EnemyWaveSystem* waves = rt().findObjectOfType<EnemyWaveSystem>();
  ASSERT_NE(waves, nullptr);
  auto standing = [&]() -> GameObject* {
    for (const auto& e : waves->EnemySpawned)
      if (e && e->activeInHierarchy())
        if (auto* d = e->getComponent<CharacterDamage>(); d && !d->isDead()) return e.get();
    return nullptr;
  };
  const float perPixel = look().sensitivity * look().degreesPerUnit *
                         input().axisBinding("Mouse X")->mouseSensitivity;
  // First let them shoot: the hit's direction, the red edges and the shooter's marker.
  // They take some 20 s to come and fire; that wait runs at four times the speed, since
  // each frame drawn in the window costs as much at any speed.
  DamageIndicator* indicator = rt().findObjectOfType<DamageIndicator>();
  ASSERT_NE(indicator, nullptr);
  const double waitFrom = rt().time().time();
  rt().time().setTimeScale(4.0f);
  while (rt().time().time() - waitFrom < 30.0 && indicator->hits().empty()) frames(1);
  rt().time().setTimeScale(1.0f);
  ASSERT_FALSE(indicator->hits().empty()) << "nobody shot at the player in 30 s";
  frames(3);
  EXPECT_TRUE(session_->saveScreenshot(bin / "window_play_cues.png"));
  int frame = 0;
  while (!gui().ended() && frame < 60 * 240) {
    GameObject* soldier = standing();
    if (!soldier) {
      frames(1);
      ++frame;
      continue;
    }
    // Turn onto his chest the way a hand would: a motion of the pixels the angle needs,
    // until the view has come round onto him.
    for (int i = 0; i < 40; ++i) {
      const float factor = look().zoomed ? look().zoomSensitivityFactor : 1.0f;
      Vec3 d = soldier->transform().position() + Vec3(0, 1.3f, 0) - Camera::main()->transform().position();
      float yaw = glm::degrees(std::atan2(d.x, d.z));
      float pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
      float dyaw = std::remainder(yaw - look().yaw, 360.0f), dpitch = pitch - look().pitch;
      const bool onHim = std::fabs(dyaw) < 0.05f && std::fabs(dpitch) < 0.05f &&
                         std::fabs(look().shownYaw() - look().yaw) < 0.05f &&
                         std::fabs(look().shownPitch() - look().pitch) < 0.05f;
      if (onHim && i >= 3) break;
      pushRelativeMotion(*session_, static_cast<int>(std::lround(dyaw / (perPixel * factor))),
                         static_cast<int>(std::lround(dpitch / (perPixel * factor))));
      frames(1);
      ++frame;
    }
    if (!look().zoomed) {
      pushMouseEvent(*session_, SDL_MOUSEBUTTONDOWN, midX, midY, SDL_BUTTON_RIGHT);
      pushMouseEvent(*session_, SDL_MOUSEBUTTONUP, midX, midY, SDL_BUTTON_RIGHT);
      frames(40);
      frame += 40;
      continue;  // aim again through the scope
    }
    pushMouseEvent(*session_, SDL_MOUSEBUTTONDOWN, midX, midY);
    pushMouseEvent(*session_, SDL_MOUSEBUTTONUP, midX, midY);
    // Until he falls (or the round is spent and the rifle ready again).
    for (int i = 0; i < 90 && !gui().ended() && standing() == soldier; ++i) {
      frames(1);
      ++frame;
    }
  }
  EXPECT_TRUE(gui().ended()) << "the mission did not end in 4 minutes";
  EXPECT_TRUE(gui().won()) << "lost with the mouse";
  EXPECT_GT(GameManager::soldier_killed, 0);
  frames(120);
  session_->saveScreenshot(bin / "window_play_result.png");
  EXPECT_FALSE(input().pointerCaptured()) << "the result screen gives the pointer back";
}

// Every HUD button has its key and pad button, and wears its cap while they are in use.
TEST_F(WindowControlsTest, HudButtonsAnswerKeysAndPadAndShowTheirCapsUntilATouch) {
  startPlaying();
  if (HasFatalFailure()) return;
  auto shown = [&](const char* name) {
    GameObject* o = rt().find(name);
    return o && o->activeInHierarchy();
  };
  auto capText = [&](const char* button) -> std::string {
    GameObject* b = rt().find(button);
    Transform* cap = b ? b->transform().find("KeyHint/Key") : nullptr;
    Text* t = cap ? cap->gameObject().getComponent<Text>() : nullptr;
    return t && cap->gameObject().activeInHierarchy() ? t->text : "";
  };
  // Mouse and keyboard: caps on the buttons, the strip for the thumb controls.
  EXPECT_TRUE(shown("ControlHints"));
  EXPECT_FALSE(shown("ZoomButton"));
  EXPECT_FALSE(shown("ReloadButton"));
  EXPECT_FALSE(shown("FireButton")) << "the thumb's fire button is away while the mouse fires";
  EXPECT_EQ(capText("MedKitButton"), "H");
  EXPECT_EQ(capText("AirStrikeButton"), "X");
  EXPECT_EQ(capText("ShieldButton"), "E");
  EXPECT_EQ(capText("AutoShootButton"), "T");
  EXPECT_EQ(capText("PauseButton"), "ESC");
  session_->saveScreenshot(std::filesystem::path(RL_BINARY_DIR) / "window_hud_key_hints.png");

  const bool autoShoot = gui().Active;
  pressKey(*session_, SDL_SCANCODE_T);
  frames(2);
  EXPECT_NE(gui().Active, autoShoot) << "T is the auto-shoot button";
  ASSERT_FALSE(gui().AirStrikePressed);
  pressKey(*session_, SDL_SCANCODE_X);
  frames(2);
  EXPECT_TRUE(gui().AirStrikePressed) << "X calls the air strike";

  // A pad: its buttons press the same, and the caps say them.
  SDL_Event pad;
  SDL_zero(pad);
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.which = 0;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
  pad.cbutton.state = SDL_PRESSED;
  pushEvent(pad);
  pad.type = SDL_CONTROLLERBUTTONUP;
  pad.cbutton.state = SDL_RELEASED;
  pushEvent(pad);
  frames(2);
  EXPECT_EQ(gui().Active, autoShoot) << "the d-pad's up is the auto-shoot button";
  EXPECT_EQ(capText("AutoShootButton"), "D-UP");
  EXPECT_EQ(capText("PauseButton"), "START");

  // A finger on the screen: the thumb controls come back and the caps go.
  SDL_Event finger;
  SDL_zero(finger);
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.4f;
  finger.tfinger.y = 0.5f;
  pushEvent(finger);
  finger.type = SDL_FINGERUP;
  pushEvent(finger);
  frames(3);
  EXPECT_TRUE(shown("ZoomButton"));
  EXPECT_TRUE(shown("ReloadButton"));
  EXPECT_TRUE(shown("FireButton")) << "a thumb fires with the fire button";
  EXPECT_FALSE(shown("ControlHints"));
  EXPECT_EQ(capText("MedKitButton"), "");
}

TEST_F(WindowControlsTest, LosingFocusPausesTheMissionAndShowsThePausePanel) {
  startPlaying();
  if (HasFatalFailure()) return;
  pushWindowEvent(*session_, SDL_WINDOWEVENT_FOCUS_LOST);
  frames(2);
  EXPECT_EQ(gui().Mode, InGameGUI::kPaused);
  EXPECT_NE(rt().find("PausePanel"), nullptr);
  EXPECT_EQ(rt().time().timeScale(), 0.0f);
  EXPECT_FALSE(input().pointerCaptured());
  pushWindowEvent(*session_, SDL_WINDOWEVENT_FOCUS_GAINED);
  frames(2);
  EXPECT_EQ(gui().Mode, InGameGUI::kPaused) << "coming back waits for the player's resume";
}

TEST_F(WindowControlsTest, WithPausingOnFocusLossSwitchedOffTheFightGoesOn) {
  prefs().setInt("PauseOnFocusLoss", 0);
  startPlaying();
  if (HasFatalFailure()) return;
  pushWindowEvent(*session_, SDL_WINDOWEVENT_FOCUS_LOST);
  frames(2);
  EXPECT_EQ(gui().Mode, InGameGUI::kPlaying);
  EXPECT_FALSE(input().pointerCaptured()) << "another window has the mouse";
}

}  // namespace
}  // namespace rl::test
