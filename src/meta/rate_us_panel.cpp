/*
 * Handles the rating dialog's buttons and the request to close the game. Opening raises the shared
 * is_rate_us flag, and the two in-game buttons lower it again before hiding the dialog.
 */
#include "meta/rate_us_panel.h"
#include "audio/Messages.h"

#include "common/PrefKeys.h"
#include "common/links.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Window.h"

namespace rl {

namespace {
int g_quitRequests = 0;
}  // namespace

int quitRequests() { return g_quitRequests; }

void quitApplication() {
  // Counted before the window is looked for, so a run without one still shows that closing was
  // asked for.
  ++g_quitRequests;
  if (Window* window = Window::current())
    window->requestQuit();
  else
    log::info("quit asked for with no window to close");
}

void rate_us_panel::OnEnable() { is_rate_us = true; }

void rate_us_panel::click() {
  if (GameObject* camera = runtime().findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
}

// Swaps the dialog for the menu, if one is set, and opens no link itself.
void rate_us_panel::rate_us_pressed() {
  click();
  gameObject().setActive(false);
  if (MainMenu) MainMenu->setActive(true);
}

void rate_us_panel::rate_us_ingame_pressed() {
  click();
  // The links must be loaded before rate_us_link is read on the next line.
  links::ensureLoaded();
  links::open(links::rate_us_link, "rate-us");
  is_rate_us = false;
  prefs().setInt(PrefKeys::rate_us_pressed.name, 1);
  gameObject().setActive(false);
}

void rate_us_panel::close_ingame_pressed() {
  click();
  is_rate_us = false;
  gameObject().setActive(false);
}

void rate_us_panel::close_main_menu_pressed() { quitApplication(); }

}  // namespace rl
