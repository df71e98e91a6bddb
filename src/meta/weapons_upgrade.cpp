/*
 * Picks which upgrade page is visible from a shared static index each time the object is enabled.
 * Going back notifies the tagged tutorial and banner objects where they are found, then hides the
 * pages and this object before activating the selection panel.
 */
#include "meta/weapons_upgrade.h"

#include "audio/Messages.h"
#include "common/PrefKeys.h"
#include "level/GameManager.h"
#include "meta/Messages.h"
#include "meta/ShopActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

void weapons_upgrade::OnEnable() {
  int page = GameManager::weapon_upgrade_no;
  // With four slots, 2 stays 2, while -1 or 4 becomes 1; index 0 is accepted as it is.
  if (page < 0 || page >= static_cast<int>(guns.size())) page = 1;
  for (std::size_t i = 0; i < guns.size(); ++i)
    if (guns[i]) guns[i]->setActive(static_cast<int>(i) == page);
  current_weapon = page;
}

void weapons_upgrade::back_pressed() {
  if (prefs().getInt(PrefKeys::my_custom_level_fail_tut_purchase.name, 0) == 1)
    if (GameObject* tut = runtime().findWithTag("forced_failed_tut")) tut->sendMessage(msg::meta::SwitchNext);
  if (GameObject* banner = runtime().findWithTag("custom_banner")) banner->sendMessage(msg::meta::screen_change);
  for (const auto& page : guns)
    if (page) page->setActive(false);
  gameObject().setActive(false);
  if (weapons_selection_panel) weapons_selection_panel->setActive(true);
  shop::sound(runtime(), msg::audio::Click);
}

}  // namespace rl
