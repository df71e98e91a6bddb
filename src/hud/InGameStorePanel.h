#pragma once
// The consumables store as the mission opens it: the page it was opened on, what the
// player holds of it and his coins, and a way back to the panel it was opened from. The
// game's clock stands still while it is up, so nobody is shot while the player shops.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class GameObject;
class Text;

class InGameStorePanel : public Component {
 public:
  static constexpr int kMedKitPage = 0, kAirStrikePage = 1;

  int active_panel_no = kMedKitPage;
  Ref<GameObject> prev_panel;
  Ref<Text> pageTitle, ownedText, coinsText;

  void set_prev_panel(Ref<GameObject> panel) { prev_panel = panel; }
  void back_pressed();
  // Redraws the page from the saved counts.
  void refresh();

  void OnEnable() override;
  void OnDisable() override;

  RL_MESSAGES(InGameStorePanel, {"set_prev_panel", &InGameStorePanel::set_prev_panel},
              {"back_pressed", &InGameStorePanel::back_pressed},
              {"get_count_of_items", &InGameStorePanel::refresh})
};

}  // namespace rl
