// The PC settings pages of the main menu, pressed by name as a finger would: the view's
// field, the scope's share of the sensitivity, the inverted look, rebinding with its
// refusals and reset, unusable saved values, and the mission taking what was set.
#include "MissionFixture.h"
#include "GameStatics.h"
#include "RuntimeFixture.h"

#include "common/ControlBindings.h"
#include "common/GameManager1.h"
#include "common/PlayerSettings.h"
#include "hud/MissionControls.h"
#include "level/GameManager.h"
#include "meta/LaunchDefaults.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/LookControl.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MainMenuScene.h"

#include <tuple>
#include <cmath>
#include <filesystem>

namespace rl::test {
namespace {

// Drives the main menu's controls page through named taps and injected input, then checks each
// change in up to three places: the store, the caption on the page and the live input bindings.
// SetUp leaves the page open, so a test can tap its buttons straight away. The helpers advance the
// frames themselves, because injected input and the page's answers need frames to take effect. The
// mission test further down skips the menu: it writes the same store keys and reads the result
// from the mission's own objects.
class ControlsSettingsTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    resetGameStatics();
    rt().system<UiSystem>();
    rt().system<EventSystem>();
    registerMainMenuScene(rt());
    // Registered with an empty builder, so loading "1" would build nothing.
    rt().registerScene("1", [](Runtime&) {});
    runLaunchDefaults(std::filesystem::path(RL_DATA_DIR) / "config.json");
    // Saved before the load, so the menu scene starts with the choice already in the store.
    store().setInt("language_selected", 1);
    rt().loadScene(kMainMenuScene);
    frames(2);
    tap("SettingsButton");
    tap("ControlsButton");
    ASSERT_NE(rt().find("ControlsPanel"), nullptr);
    ASSERT_EQ(rt().find("SettingsPanel"), nullptr) << "the settings card stays under the page";
  }
  void tap(const std::string& name) {
    // An ASSERT in a void helper returns from the helper only. After a missed tap the test runs
    // on, without the frame below.
    ASSERT_TRUE(tapByName(rt(), name)) << name;
    frames(1);
  }
  std::string text(const std::string& element) {
    GameObject* o = rt().find(element);
    // A missing element and one without a Text give different strings, so a failed comparison
    // tells which it was.
    if (!o) return "<no " + element + ">";
    Text* t = o->getComponentInChildren<Text>();
    return t ? t->text : "<no text>";
  }
  InputSystem& input() { return rt().system<InputSystem>(); }
  // One whole key press: down for one frame, then up, with two more frames for the page to react.
  void key(Key k) {
    input().injectKey(k, true);
    frames(1);
    input().injectKey(k, false);
    frames(2);
  }
  // Clicks a slot, then answers the wait with a key.
  void bind(const std::string& slotButton, Key k) {
    // With the frame inside tap, three frames pass between the click and the key going down.
    tap(slotButton);
    frames(2);
    key(k);
  }
};

TEST_F(ControlsSettingsTest, TheViewTheScopeAndTheInvertedLookStepWithinTheirRanges) {
  // 60° is the vertical angle. The width is 2·atan(tan 30° · 16/9) = 91.49°, shown as 91.
  EXPECT_EQ(text("FieldOfViewValue"), "60°  (91° WIDE AT 16:9)") << "today's view on a fresh install";
  tap("FieldOfViewPlus");
  tap("FieldOfViewPlus");
  // Two taps took 60 to 70, so a step is 5°.
  EXPECT_FLOAT_EQ(store().getFloat("FieldOfView", 0), 70.0f);
  // Unlimited, ten more steps would give 120. The value stops at 80.
  for (int i = 0; i < 10; ++i) tap("FieldOfViewPlus");
  EXPECT_FLOAT_EQ(store().getFloat("FieldOfView", 0), 80.0f) << "past the top";
  EXPECT_EQ(text("FieldOfViewValue"), "80°  (112° WIDE AT 16:9)");

  EXPECT_EQ(text("ScopeSensitivityValue"), "0.35");
  tap("ScopeSensitivityMinus");
  EXPECT_NEAR(store().getFloat("ScopeSen", 0), 0.30f, 1e-5);
  // Steps of 0.05 from 0.30 would end at -0.20. The floor is 0.10.
  for (int i = 0; i < 10; ++i) tap("ScopeSensitivityMinus");
  EXPECT_NEAR(store().getFloat("ScopeSen", 0), 0.10f, 1e-5) << "past the bottom";

  EXPECT_EQ(text("InvertLook"), "OFF");
  tap("InvertLook");
  EXPECT_EQ(store().getInt("InvertLook", 0), 1);
  EXPECT_EQ(text("InvertLook"), "ON");
  tap("InvertLook");
  // The fallback is 1 here, so the check passes only if a 0 was really stored.
  EXPECT_EQ(store().getInt("InvertLook", 1), 0);

  tap("DeadZonePlus");
  EXPECT_NEAR(store().getFloat("PadDeadZone", 0), 0.20f, 1e-5);
  EXPECT_NEAR(input().axisBinding("Mouse X")->deadZone, 0.20f, 1e-5) << "the sticks take it at once";

  // Horizontal-plus: the height is kept, so a wider screen is wider.
  EXPECT_NEAR(PlayerSettings::horizontalDegrees(60.0f, 16.0f / 9.0f), 91.49f, 0.05f);
  // At 21:9 the same 60° gives about 107° across.
  EXPECT_GT(PlayerSettings::horizontalDegrees(60.0f, 21.0f / 9.0f), PlayerSettings::horizontalDegrees(60.0f, 16.0f / 9.0f));
}

TEST_F(ControlsSettingsTest, ABindingIsSavedATakenOrKeptControlIsRefusedAndResetBringsTheDefaults) {
  EXPECT_EQ(text("Bind_Reload_Keys"), "R");
  EXPECT_EQ(text("Bind_Fire1_Keys"), "LMB");
  EXPECT_EQ(text("Bind_Fire1_Pad"), "RT");

  bind("Bind_Reload_Keys", Key::F);
  EXPECT_EQ(store().getString("KeyBind_Reload", ""), "F");
  EXPECT_EQ(text("Bind_Reload_Keys"), "F");
  EXPECT_EQ(input().buttonBinding("Reload")->key, Key::F) << "the input has it at once";
  // The torch held F by default. Taking it clears the torch's key, unlike the controls below,
  // which are refused.
  EXPECT_EQ(input().buttonBinding("Flashlight")->key, Key::None) << "the torch let go of the key the player took";
  EXPECT_EQ(text("BindMessage"), "RELOAD: F");

  // Taken by another input, or kept for the menus: refused, said, and nothing changes.
  const struct {
    Key key;
    const char* message;
  } refused[] = {{Key::T, "T IS USED BY AUTO-SHOOT"},
                 {Key::LeftCtrl, "LEFT CTRL IS USED BY FIRE"},
                 {Key::Tab, "TAB IS KEPT FOR THE MENUS"},
                 {Key::W, "W IS KEPT FOR THE MENUS"}};
  // Reload enters each round bound to F, so a refusal must leave F both in the store and on the
  // caption.
  for (const auto& r : refused) {
    bind("Bind_Reload_Keys", r.key);
    EXPECT_EQ(text("BindMessage"), r.message);
    EXPECT_EQ(store().getString("KeyBind_Reload", ""), "F");
    EXPECT_EQ(text("Bind_Reload_Keys"), "F");
  }

  // Escape while waiting keeps the binding and does not leave the page.
  bind("Bind_Reload_Keys", Key::Escape);
  EXPECT_EQ(text("BindMessage"), "RELOAD IS UNCHANGED");
  EXPECT_NE(rt().find("ControlsPanel"), nullptr) << "Escape went back a screen while a key was awaited";
  EXPECT_EQ(store().getString("KeyBind_Reload", ""), "F");

  // A mouse button on the keyboard side; a pad button on the pad side.
  tap("Bind_MedKit_Keys");
  frames(2);
  // Injected by hand, since bind can only answer with a key.
  input().injectMouseButton(MouseButton::X1, true);
  frames(1);
  input().injectMouseButton(MouseButton::X1, false);
  frames(2);
  EXPECT_EQ(store().getString("KeyBind_MedKit", ""), "MB4");
  EXPECT_EQ(input().buttonBinding("MedKit")->mouse, MouseButton::X1);
  // The mouse button replaces the key on this side instead of joining it.
  EXPECT_EQ(input().buttonBinding("MedKit")->key, Key::None);
  tap("Bind_MedKit_Pad");
  frames(2);
  input().injectGamepadButton(0, GamepadButton::Y, true);
  frames(1);
  input().injectGamepadButton(0, GamepadButton::Y, false);
  frames(2);
  EXPECT_EQ(text("BindMessage"), "Y IS USED BY NEXT WEAPON");
  // The pad side keeps its default although the keyboard side was just rebound.
  EXPECT_EQ(input().buttonBinding("MedKit")->pad, GamepadButton::DpadLeft);

  tap("ResetControls");
  // Reset removes the saved entries instead of writing the defaults over them.
  EXPECT_FALSE(store().has("KeyBind_Reload"));
  EXPECT_FALSE(store().has("KeyBind_MedKit"));
  EXPECT_EQ(text("Bind_Reload_Keys"), "R");
  EXPECT_EQ(input().buttonBinding("Reload")->key, Key::R);
  // The torch gets back the F that Reload had taken.
  EXPECT_EQ(input().buttonBinding("Flashlight")->key, Key::F);

  // BACK (or Escape) returns to the settings card.
  tap("BackButton");
  EXPECT_EQ(rt().find("ControlsPanel"), nullptr);
  EXPECT_NE(rt().find("SettingsPanel"), nullptr);
}

TEST_F(ControlsSettingsTest, UnusableSavedValuesFallBackAndAreSaidSo) {
  // Written straight to the store, past the page's own limits. A number out of range is clamped,
  // here 1000 to 80.
  store().setFloat("FieldOfView", 1000.0f);
  // A NaN is neither below nor above a limit, so clamping cannot catch it. It must give the
  // default 0.35.
  store().setFloat("ScopeSen", std::nanf(""));
  store().setInt("InvertLook", 7);
  store().setString("Resolution", "huge");
  store().setInt("FrameRateCap", 37);
  store().setInt("DisplayMode", -3);
  store().setString("KeyBind_Reload", "NoSuchKey");
  store().setString("PadBind_Reload", "LMB");  // a mouse button on the pad's side
  store().setString("KeyBind_Fire1", "Escape");
  EXPECT_FLOAT_EQ(PlayerSettings::fieldOfView(), 80.0f);
  EXPECT_FLOAT_EQ(PlayerSettings::scopeSensitivity(), 0.35f);
  EXPECT_FALSE(PlayerSettings::invertLook());
  int w = 0, h = 0;
  EXPECT_FALSE(PlayerSettings::resolution(w, h));
  store().setString("Resolution", "1600x900");
  EXPECT_TRUE(PlayerSettings::resolution(w, h));
  EXPECT_EQ(w, 1600);
  EXPECT_EQ(h, 900);
  // Well formed, but a height of 9 is still refused.
  store().setString("Resolution", "1600x9");
  EXPECT_FALSE(PlayerSettings::resolution(w, h));
  EXPECT_EQ(PlayerSettings::frameRateCap(), 0);
  EXPECT_EQ(PlayerSettings::displayMode(), PlayerSettings::DisplayMode::Window);
  // Both saved sides are unusable, so the key and the pad button each return to their default.
  const ButtonBinding reload = ControlBindings::current("Reload");
  EXPECT_EQ(reload.key, Key::R);
  EXPECT_EQ(reload.pad, GamepadButton::X);
  EXPECT_EQ(ControlBindings::current("Fire1").mouse, MouseButton::Left);
}

class MissionSettingsTest : public MissionFixture {};

TEST_F(MissionSettingsTest, TheMissionTakesTheViewTheLookAndTheKeysThePlayerSet) {
  // Everything is stored before openMission, as the mission is expected to come up with these
  // values.
  store().setFloat("FieldOfView", 70.0f);
  store().setInt("InvertLook", 1);
  store().setFloat("ScopeSen", 0.5f);
  store().setString("KeyBind_Reload", "F");
  store().setString("KeyBind_Weapon1", "J");
  store().setString("KeyBind_Shield", "K");
  store().setString("PadBind_MedKit", "LS");
  store().setFloat("InterfaceScale", 1.25f);
  openMission(1);
  EXPECT_FLOAT_EQ(starter().FpsPlayer->getComponentInChildren<Camera>(true)->fieldOfView, 70.0f);
  LookControl& look = *starter().Player->getComponent<LookControl>();
  EXPECT_TRUE(look.invertY);
  EXPECT_FLOAT_EQ(look.zoomSensitivityFactor, 0.5f);
  EXPECT_EQ(input().buttonBinding("Reload")->key, Key::F);
  EXPECT_EQ(input().buttonBinding("MedKit")->pad, GamepadButton::LeftStick);
  tapToStart();
  frames(5);
  // The HUD's key caps say what the player chose: the strip, the weapon buttons (one
  // cap on each loadout's first weapon) and the shield.
  for (auto [input, key, caps] : {std::tuple{"Reload", "F", 1}, {"Weapon1", "J", 3}, {"Weapon2", "2", 3}, {"Shield", "K", 1}}) {
    // Weapon2 was left unset, so its caps must still show the default 2. The count is exact, so a
    // cap with a stale key fails as well.
    int shown = 0;
    for (const auto& h : rt().findObjectOfType<MissionControls>()->hints)
      if (h.input == input && h.text && h.text->text == key) ++shown;
    EXPECT_EQ(shown, caps) << "the " << input << " caps do not show " << key;
  }

  // The fighting HUD grows with the interface scale; the panels over it keep to the screen.
  Canvas* play = rt().find("GamePlayCanvas")->getComponent<Canvas>();
  EXPECT_NEAR(play->scaleFactor(), 1.25f, 1e-4);
  EXPECT_NEAR(rt().find("GamePLayUiCanvas")->getComponent<Canvas>()->scaleFactor(), 1.25f, 1e-4);
  // A canvas at scale 1 adds 1, a scaled one adds 100. Three good ones give 3, one bad among them
  // gives 102. Zero means none was checked.
  int fitting = 0;
  for (Canvas* c : rt().findObjectsOfType<Canvas>())
    if (!c->followsInterfaceScale) fitting += std::fabs(c->scaleFactor() - 1.0f) < 1e-4 ? 1 : 100;
  EXPECT_GT(fitting, 0);
  EXPECT_LT(fitting, 100) << "a panel took the HUD's scale";
  // The scale is static and outlives this test, so it is put back to 1 for the next.
  Canvas::interfaceScale = 1.0f;

  // Inverted: pushing the mouse up looks down.
  const float before = look.pitch;
  // A negative y is an upward push. Pitch grows as the view goes down, so inverted look must raise
  // it.
  input().injectMouseMotion({640, 360}, {0, -40});
  frames(1);
  EXPECT_GT(look.pitch, before) << "pitch " << before << " -> " << look.pitch;
}

}  // namespace
}  // namespace rl::test
