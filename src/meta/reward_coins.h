#pragma once
// The free-coins panel of the menus: when it opens it puts away whichever of the main
// menu, the settings and the level selection is showing and remembers it; OK brings that
// screen back.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class reward_coins : public Component {
 public:
  Ref<GameObject> main_menu_panel, setting_menu_panel, level_selection_panel;
  Ref<GameObject> prev_panel;  // the screen to return to
  Ref<GameObject> ads_obj;

  void OnEnable() override;
  void set_prev_panel(Ref<GameObject> panel) { prev_panel = panel; }
  void ok_pressed();

  RL_MESSAGES(reward_coins, {msg::meta::set_prev_panel, &reward_coins::set_prev_panel},
              {msg::meta::ok_pressed, &reward_coins::ok_pressed})
};

}  // namespace rl
