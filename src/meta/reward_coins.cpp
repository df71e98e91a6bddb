/*
 * Swaps the free-coins panel with the menu screen under it. OnEnable hides and remembers that
 * screen in prev_panel, and ok_pressed shows it again.
 */
#include "meta/reward_coins.h"

#include "ads/AdManager.h"
#include "audio/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace rl {

void reward_coins::OnEnable() {
  if (!ads_obj) ads_obj = runtime().findWithTag(AdManager::kTag);
  // If several are showing, all are hidden and the last in this order is remembered; if none is,
  // prev_panel keeps the value it had, such as one from set_prev_panel.
  for (const Ref<GameObject>& panel : {main_menu_panel, setting_menu_panel, level_selection_panel})
    if (panel && panel->activeSelf()) {
      prev_panel = panel;
      panel->setActive(false);
    }
}

void reward_coins::ok_pressed() {
  gameObject().setActive(false);
  if (prev_panel) prev_panel->setActive(true);
  GameObject* camera = runtime().findWithTag("MainCamera");
  if (!camera) {
    log::error("reward_coins: no main camera to play \"Click\"");
    return;
  }
  camera->sendMessage(msg::audio::Click, SendOptions::RequireReceiver);
}

}  // namespace rl
