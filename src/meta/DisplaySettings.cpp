/*
 * Carries saved display choices to the window in a fixed order: frame cap, vsync, size, mode. The
 * cap lives in Screen, so it is set even when there is no window.
 */
#include "meta/DisplaySettings.h"

#include "common/PlayerSettings.h"
#include "common/PrefKeys.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Window.h"

namespace rl {

void applyDisplaySettings(Window* window, DisplayParts parts) {
  namespace K = PrefKeys;
  Screen::frameRateCap = PlayerSettings::frameRateCap();
  if (!window) return;
  if (parts.vsync && prefs().has(K::VSync.name) && window->vsync() != PlayerSettings::vsync())
    window->setVsync(PlayerSettings::vsync());
  const bool modeSaved = parts.mode && prefs().has(K::DisplayMode.name);
  const auto mode = static_cast<Window::Mode>(static_cast<int>(PlayerSettings::displayMode()));
  // A size is the window's own: leave a full screen first, so the size sticks.
  int width = 0, height = 0;
  if (parts.size && PlayerSettings::resolution(width, height)) {
    if (window->mode() != Window::Mode::Window) window->setMode(Window::Mode::Window);
    window->setSize(width, height);
    if (!modeSaved && mode != Window::Mode::Window) window->setMode(mode);
  }
  // Comes after the size step, which may have dropped to Window mode, so a saved full-screen mode
  // is put back here.
  if (modeSaved && window->mode() != mode) window->setMode(mode);
}

}  // namespace rl
