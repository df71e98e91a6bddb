/*
 * Builds the controls panel: steppers and a switch for look settings, and a table of buttons for
 * rebinding inputs. Each change is written to the preferences, and the rows read their text back
 * through PlayerSettings or ControlBindings. The table's buttons hand the input and slot to one
 * shared BindingCapture, whose onChanged redraws every binding label. The panel is returned
 * switched off, and its back button swaps it for the settings card.
 */
#include "scenes/ControlsSettingsPanel.h"

#include "audio/Messages.h"
#include "common/ControlBindings.h"
#include "common/PlayerSettings.h"
#include "common/PrefKeys.h"
#include "meta/BindingCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/LookControl.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenKit.h"
#include "scenes/SettingsRows.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <vector>

namespace rl {

namespace {

using namespace screen;
using namespace settings_rows;
using ControlBindings::Slot;

const Vec4 kTeal{0.10f, 0.52f, 0.56f, 1.0f};

// A saved float moved a step within its range, on the step's grid.
void stepFloat(const PrefKeys::FloatKey& key, const PlayerSettings::Range& range, float now, int by) {
  // Rounding after the move brings an off-grid value back onto the grid: with a step of 0.05, 0.52
  // moved by +1 is 0.57, or 11.4 steps, which rounds to 11 and gives 0.55. The clamp comes last,
  // so the result stays in range even where an end is off the grid.
  const float next = range.clamp(std::round((now + by * range.step) / range.step) * range.step);
  prefs().setFloat(key.name, next);
}

// The look of a mission running under the menu (none in the main menu) takes it at once.
void lookAgain(Runtime& rt) {
  for (LookControl* look : rt.findObjectsOfType<LookControl>()) look->readSensitivity();
}

// Reads the current binding on each call, so calling it again is enough to refresh a label. A
// control without a name shows as a dash.
std::string slotText(const std::string& input, Slot slot) {
  const std::string name = controlName(ControlBindings::slotControl(ControlBindings::current(input), slot));
  return name.empty() ? "-" : name;
}

}  // namespace

GameObject& buildControlsSettingsPanel(Runtime& rt, Transform& parent, GameObject& settingsCard) {
  Card c = card(rt, "ControlsPanel", parent, {1200, 700}, kTeal, "CONTROLS");
  Transform& body = c.body->transform();
  Runtime* runtime = &rt;

  caption(rt, body, "FieldOfView", 122, "FIELD OF VIEW");
  stepper(
      rt, body, "FieldOfView", 330, 122, 300,
      [](int by) { stepFloat(PrefKeys::FieldOfView, PlayerSettings::kFieldOfView, PlayerSettings::fieldOfView(), by); },
      [] {
        const float v = PlayerSettings::fieldOfView();
        return fmt::format("{:.0f}°  ({:.0f}° WIDE AT 16:9)", v, PlayerSettings::horizontalDegrees(v, 16.0f / 9.0f));
      });
  caption(rt, body, "ScopeSensitivity", 180, "SCOPE SENSITIVITY");
  stepper(
      rt, body, "ScopeSensitivity", 330, 180, 300,
      [runtime](int by) {
        // Save first, then lookAgain: the running look reads its sensitivity anew and must find
        // the new value stored.
        stepFloat(PrefKeys::ScopeSen, PlayerSettings::kScopeSensitivity, PlayerSettings::scopeSensitivity(), by);
        lookAgain(*runtime);
      },
      [] { return fmt::format("{:.2f}", PlayerSettings::scopeSensitivity()); });
  caption(rt, body, "InvertLook", 238, "INVERT LOOK");
  onOff(
      rt, body, "InvertLook", 330, 238, [] { return PlayerSettings::invertLook(); },
      [runtime](bool on) {
        prefs().setInt(PrefKeys::InvertLook.name, on ? 1 : 0);
        lookAgain(*runtime);
      });
  label(element(rt, "DeadZoneCaption", body, {0.0f, 0.0f}, {560, 238}, {230, 50}, {0.0f, 0.5f}), "STICK DEAD ZONE",
        24, TextAlign::Left);
  stepper(
      rt, body, "DeadZone", 800, 238, 150,
      [runtime](int by) {
        stepFloat(PrefKeys::PadDeadZone, PlayerSettings::kDeadZone, PlayerSettings::padDeadZone(), by);
        // Installing the bindings again hands the stored dead zone to the input system, so it has
        // to follow the save.
        ControlBindings::install(runtime->system<InputSystem>());
      },
      [] { return fmt::format("{:.2f}", PlayerSettings::padDeadZone()); });

  // The table of inputs: two columns of name, keyboard-or-mouse control, pad control.
  label(element(rt, "KeysCaption", body, {0.0f, 0.0f}, {40, 296}, {560, 40}, {0.0f, 0.5f}),
        "KEYS AND BUTTONS (CLICK ONE TO CHANGE IT)", 20, TextAlign::Left, kMuted);
  Text& message = label(element(rt, "BindMessage", body, {0.0f, 0.0f}, {620, 296}, {560, 40}, {0.0f, 0.5f}), "",
                        20, TextAlign::Left);
  // The capture sits on the panel's root, not on the overlay, which starts switched off.
  BindingCapture& capture = c.root->addComponent<BindingCapture>();
  capture.message = &message;
  // Shared ownership, because the onChanged handler uses the list long after this function has
  // returned.
  auto refreshers = std::make_shared<std::vector<std::function<void()>>>();
  const auto& actions = ControlBindings::rebindable();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const ControlBindings::Action a = actions[i];
    // Six rows to a column: index 7 lands at x 620, y 386. The grid holds twelve inputs; index 12
    // would fall on the same spot as index 6.
    const float x = i < 6 ? 40.0f : 620.0f;
    const float y = 340.0f + 46.0f * static_cast<float>(i % 6);
    label(element(rt, (std::string(a.input) + "Caption").c_str(), body, {0.0f, 0.0f}, {x, y}, {190, 40}, {0.0f, 0.5f}),
          a.label, 20, TextAlign::Left);
    for (Slot slot : {Slot::KeyboardMouse, Slot::Pad}) {
      const bool pad = slot == Slot::Pad;
      const std::string name = std::string("Bind_") + a.input + (pad ? "_Pad" : "_Keys");
      // Offsets from the column's x: the name takes 0 to 190, the keys button 200 to 380 and the
      // pad button 390 to 520, which leaves 60 before the second column starts.
      Button& b = button(rt, name.c_str(), body, {0.0f, 0.0f}, {x + (pad ? 390.0f : 200.0f), y}, {pad ? 130.0f : 180.0f, 40},
                         pad ? kBlue : kGrey, "", 19, false, {0.0f, 0.5f});
      Text& t = label(stretched(rt, "Control", b.transform()), slotText(a.input, slot), 19);
      Ref<Text> shown(&t);
      // The handlers outlive this turn of the loop, so they keep their own copy of the input's
      // name and a Ref to the label, checked before use.
      std::string input(a.input);
      refreshers->push_back([shown, input, slot] {
        if (shown) shown->text = slotText(input, slot);
      });
      Ref<BindingCapture> cap(&capture);
      const char* label = a.label;
      b.onClick.addListener([cap, input, label, slot] {
        // A click while a control is already awaited is ignored, so one capture can't be replaced
        // halfway by another.
        if (cap && !cap->waiting()) cap->begin(input, label, slot);
      });
    }
  }
  // Redraws all the labels, not just the one clicked, so a change that touches several bindings
  // shows everywhere.
  capture.onChanged = [refreshers] {
    for (auto& f : *refreshers) f();
  };

  Button& reset = button(rt, "ResetControls", body, {0.0f, 1.0f}, {40, -34}, {300, 76}, kRed, "RESET KEYS", 26,
                         false, {0.0f, 1.0f});
  Ref<BindingCapture> cap(&capture);
  reset.onClick.addListener([cap, runtime] {
    if (cap) cap->resetAll();
    click(*runtime);
  });
  Button& back = button(rt, "BackButton", body, {0.5f, 1.0f}, {0, -34}, {260, 76}, kGrey, "BACK", 30, false,
                        {0.5f, 1.0f});
  // Refs, so a press after either card is gone skips that card and still plays the sound.
  Ref<GameObject> root(c.root), settings(&settingsCard);
  back.onClick.addListener([root, settings, runtime] {
    if (root) root->setActive(false);
    if (settings) settings->setActive(true);
    if (GameObject* camera = runtime->findWithTag("MainCamera"))
      camera->sendMessage(msg::audio::play_back_sound);
  });

  // Over everything while a control is awaited: the click being bound presses nothing.
  GameObject& overlay = stretched(rt, "BindingOverlay", c.root->transform());
  paint(overlay, {0.0f, 0.0f, 0.0f, 0.72f});
  Text& prompt = label(element(rt, "Prompt", overlay.transform(), {0.5f, 0.5f}, {0, 0}, {1000, 140}), "", 32);
  prompt.wrap = true;
  // Overlay and prompt are handed to the capture while hidden; the overlay belongs to the root, so
  // it covers the whole card and not only its body.
  overlay.setActive(false);
  capture.overlay = &overlay;
  capture.prompt = &prompt;

  c.root->setActive(false);
  return *c.root;
}

}  // namespace rl
