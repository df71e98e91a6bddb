/*
 * Builds the display page as rows of controls that share one pattern: a change is written to the
 * preferences first and then pushed to the window, the screen, the canvas or the renderer. The
 * controls keep no copy of a setting; their readers ask PlayerSettings, the window or the screen
 * again. Mode and size can also change from outside the page, so a refresh component repaints
 * those two. The page takes turns with the settings card, and BACK swaps them.
 */
#include "scenes/DisplaySettingsPanel.h"

#include "audio/Messages.h"
#include "common/PlayerSettings.h"
#include "common/PrefKeys.h"
#include "meta/DisplaySettings.h"
#include "meta/RefreshOnShow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenKit.h"
#include "scenes/SettingsRows.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <vector>

namespace rl {

namespace {

using namespace screen;
using namespace settings_rows;
using Mode = PlayerSettings::DisplayMode;

const Vec4 kTeal{0.10f, 0.52f, 0.56f, 1.0f};

// The window's size as the settings see it: the saved one, else the screen's.
std::pair<int, int> currentSize() {
  // Both stay unused unless a saved size is found, so the zeros are never returned.
  int w = 0, h = 0;
  if (PlayerSettings::resolution(w, h)) return {w, h};
  return {Screen::width, Screen::height};
}

// Smallest area first, so that a step up means a larger window: 1024 x 768 (786,432 pixels) comes
// before 1280 x 720 (921,600). The fixed list serves when there is no window or it reports no
// sizes.
std::vector<std::pair<int, int>> sizesOnOffer() {
  std::vector<std::pair<int, int>> sizes;
  if (Window* w = Window::current()) sizes = w->displaySizes();
  if (sizes.empty()) sizes = {{1920, 1080}, {1600, 900}, {1280, 720}, {1024, 768}};
  const auto now = currentSize();
  // The size in use is added if missing, so the stepper's search for it finds a starting point and
  // the list is never empty.
  if (std::find(sizes.begin(), sizes.end(), now) == sizes.end()) sizes.push_back(now);
  std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) { return a.first * a.second < b.first * b.second; });
  return sizes;
}

}  // namespace

GameObject& buildDisplaySettingsPanel(Runtime& rt, Transform& parent, GameObject& settingsCard) {
  Card c = card(rt, "DisplayPanel", parent, {1060, 620}, kTeal, "DISPLAY");
  Transform& body = c.body->transform();
  // The listeners hold this pointer long after the build returns, so the runtime must outlive the
  // page.
  Runtime* runtime = &rt;

  // Window, borderless, fullscreen: three buttons, the chosen one lit.
  caption(rt, body, "DisplayMode", 130, "DISPLAY MODE");
  // Shared because the painter is copied into every listener before the list is complete; all
  // copies then see all three buttons.
  auto modeButtons = std::make_shared<std::vector<std::pair<Mode, Ref<Image>>>>();
  // The window's own mode when there is a window (F11 switches it too), else the saved one.
  auto paintModes = [modeButtons] {
    // The cast goes by number, so the window's mode enumeration must number its modes as
    // PlayerSettings::DisplayMode does.
    const Mode now = Window::current() ? static_cast<Mode>(static_cast<int>(Window::current()->mode()))
                                       : PlayerSettings::displayMode();
    for (auto& [mode, image] : *modeButtons)
      if (image) image->color = mode == now ? kGreen : kGrey;
  };
  const struct {
    Mode mode;
    const char *name, *text;
  } modes[] = {{Mode::Window, "ModeWindow", "WINDOW"},
               {Mode::Borderless, "ModeBorderless", "BORDERLESS"},
               {Mode::Fullscreen, "ModeFullscreen", "FULLSCREEN"}};
  float x = 330;
  for (const auto& m : modes) {
    Button& b = button(rt, m.name, body, {0.0f, 0.0f}, {x, 130}, {210, 50}, kGrey, m.text, 22, false, {0.0f, 0.5f});
    modeButtons->emplace_back(m.mode, Ref<Image>(b.getComponent<Image>()));
    const Mode mode = m.mode;
    b.onClick.addListener([mode, paintModes, runtime] {
      // Saved before applying, since the call below is told only that the mode changed, not which
      // one was chosen.
      prefs().setInt(PrefKeys::DisplayMode.name, static_cast<int>(mode));
      // The three flags pick what to apply: size, mode, vsync. Here only the mode.
      applyDisplaySettings(Window::current(), {false, true, false});
      paintModes();
      click(*runtime);
    });
    // A button's 210 plus a gap of 15, which puts the three at 330, 555 and 780.
    x += 225;
  }
  paintModes();

  caption(rt, body, "Resolution", 205, "WINDOW SIZE");
  Text& sizeText = stepper(
      rt, body, "Resolution", 330, 205, 300,
      [](int by) {
        const auto sizes = sizesOnOffer();
        auto at = std::find(sizes.begin(), sizes.end(), currentSize());
        // Steps stop at the ends instead of wrapping: with four sizes and the last one current, 3
        // + 1 is clamped back to 3.
        const long i = std::clamp<long>((at - sizes.begin()) + by, 0, static_cast<long>(sizes.size()) - 1);
        prefs().setString(PrefKeys::Resolution.name, PlayerSettings::resolutionText(sizes[i].first, sizes[i].second));
        applyDisplaySettings(Window::current(), {true, false, false});
      },
      [] {
        const auto [w, h] = currentSize();
        return fmt::format("{} x {}", w, h);
      });

  Ref<Text> sizeShown(&sizeText);
  // Repeats the stepper's own text format, so a change to one must be made in both. The Ref is
  // tested in case the text is gone.
  c.root->addComponent<RefreshOnShow>().refresh = [paintModes, sizeShown] {
    paintModes();
    const auto [w, h] = currentSize();
    if (sizeShown) sizeShown->text = fmt::format("{} x {}", w, h);
  };

  caption(rt, body, "VSync", 280, "VSYNC");
  onOff(
      rt, body, "VSync", 330, 280, [] { return PlayerSettings::vsync(); },
      [](bool on) {
        prefs().setInt(PrefKeys::VSync.name, on ? 1 : 0);
        applyDisplaySettings(Window::current(), {false, false, true});
      });

  caption(rt, body, "FrameRateCap", 355, "FRAME RATE CAP");
  stepper(
      rt, body, "FrameRateCap", 330, 355, 300,
      [](int by) {
        const auto& caps = PlayerSettings::kFrameRateCaps;
        auto at = std::find(caps.begin(), caps.end(), PlayerSettings::frameRateCap());
        // A cap that is not in the list counts as one past its end, so a single step either way
        // lands on the last entry.
        const long i = std::clamp<long>((at - caps.begin()) + by, 0, static_cast<long>(caps.size()) - 1);
        prefs().setInt(PrefKeys::FrameRateCap.name, caps[i]);
        Screen::frameRateCap = PlayerSettings::frameRateCap();
      },
      [] {
        const int cap = PlayerSettings::frameRateCap();
        // Zero or less means no cap.
        return cap > 0 ? fmt::format("{} FPS", cap) : std::string("OFF");
      });

  caption(rt, body, "InterfaceScale", 430, "HUD SCALE");
  stepper(
      rt, body, "InterfaceScale", 330, 430, 300,
      [](int by) {
        const auto& r = PlayerSettings::kInterfaceScale;
        // Rounding to whole steps pulls an off-grid value back on: with a step of 0.05, 0.93 goes
        // up to 0.98 and rounds to 1.00. The clamp comes last, so the result stays in range.
        const float next = r.clamp(std::round((PlayerSettings::interfaceScale() + by * r.step) / r.step) * r.step);
        prefs().setFloat(PrefKeys::InterfaceScale.name, next);
        Canvas::interfaceScale = PlayerSettings::interfaceScale();
      },
      [] { return fmt::format("{:.0f} %", PlayerSettings::interfaceScale() * 100.0f); });

  // The sun's shadows and smoothed edges cost frames on a slow machine: each can go.
  caption(rt, body, "Shadows", 490, "SHADOWS");
  onOff(
      rt, body, "Shadows", 330, 490, [] { return PlayerSettings::shadows(); },
      [runtime](bool on) {
        prefs().setInt(PrefKeys::Shadows.name, on ? 1 : 0);
        // Goes straight to the renderer, as applyDisplaySettings has no flag for it.
        runtime->system<Renderer>().settings.shadows = on;
      });
  // Second setting on the same row; caption() takes only a height, so this label is placed by
  // hand.
  label(element(rt, "AntiAliasingCaption", body, {0.0f, 0.0f}, {540, 490}, {300, 50}, {0.0f, 0.5f}),
        "ANTI-ALIASING", 24, TextAlign::Left);
  onOff(
      rt, body, "AntiAliasing", 850, 490, [] { return PlayerSettings::antiAliasing(); },
      [runtime](bool on) {
        prefs().setInt(PrefKeys::AntiAliasing.name, on ? 1 : 0);
        runtime->system<Renderer>().settings.antiAliasing = on;
      });

  Button& back = button(rt, "BackButton", body, {0.5f, 1.0f}, {0, -20}, {260, 64}, kGrey, "BACK", 30, false,
                        {0.5f, 1.0f});
  Ref<GameObject> root(c.root), settings(&settingsCard);
  back.onClick.addListener([root, settings, runtime] {
    if (root) root->setActive(false);
    if (settings) settings->setActive(true);
    if (GameObject* camera = runtime->findWithTag("MainCamera"))
      camera->sendMessage(msg::audio::play_back_sound);
  });
  // Starts hidden; whoever opens the page must activate the returned root and hide the card.
  c.root->setActive(false);
  return *c.root;
}

}  // namespace rl
