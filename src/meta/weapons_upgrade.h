#pragma once
// The upgrade pages of a weapon screen: shown, it opens on the page of the weapon a
// finished mission asked to upgrade (page 1 when none or past the last); its back button
// closes every page and returns to the weapon screen's cards.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;

class weapons_upgrade : public Component {
 public:
  int current_weapon = 0;
  bool is_weapon_selection = true;
  std::vector<Ref<GameObject>> guns;  // one page per weapon
  Ref<GameObject> weapons_selection_panel;

  void OnEnable() override;
  void back_pressed();

  RL_MESSAGES(weapons_upgrade, {msg::meta::back_pressed, &weapons_upgrade::back_pressed})
};

}  // namespace rl
