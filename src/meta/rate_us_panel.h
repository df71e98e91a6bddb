#pragma once
// The rating dialog. From the menu's exit it either rates (and goes back to the menu) or
// closes the game; in a mission it rates or just closes.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;

class rate_us_panel : public Component {
 public:
  // A rating dialog is open.
  static inline bool is_rate_us = false;

  Ref<GameObject> MainMenu;  // shown after rating from the menu

  void OnEnable() override;
  void rate_us_pressed();
  void rate_us_ingame_pressed();
  void close_ingame_pressed();
  void close_main_menu_pressed();

  RL_MESSAGES(rate_us_panel, {msg::meta::rate_us_pressed, &rate_us_panel::rate_us_pressed},
              {msg::meta::rate_us_ingame_pressed, &rate_us_panel::rate_us_ingame_pressed},
              {msg::meta::close_ingame_pressed, &rate_us_panel::close_ingame_pressed},
              {msg::meta::close_main_menu_pressed, &rate_us_panel::close_main_menu_pressed})

 private:
  void click();
};

// Closes the game after this frame; a run without a window has nothing to close.
void quitApplication();
// How often the game asked to close in this process (a headless run counts them too).
int quitRequests();

}  // namespace rl
