#pragma once
// The paged level grid: opens on the page of the next new level and flips pages. Slot
// i of a page holds level (page − 1) × LevelsInPanel + i; levels up to "levels_unlocked"
// show their open face (cleared, or marked as the next new one), later ones their locked
// face. Slot 0 holds no level.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;
class LevelUnlockedHandler;
class Text;

class level_next_controller : public Component {
 public:
  std::vector<Ref<LevelUnlockedHandler>> unlocked_levels;
  std::vector<Ref<LevelUnlockedHandler>> locked_levels;
  int LevelsInPanel = 0;
  int TotalPanels = 0;
  int count = 1;
  int level_no = 1;
  int panel_no = 0;
  // The page object; its animator has the triggers "next" and "pre".
  Ref<GameObject> PanelToOpen;
  Vec2 LastMousePos{0.0f};
  // "PAGE 2 / 52" under the grid; optional.
  Ref<Text> pageLabel;

  void OnEnable() override;
  void next_btn_click();
  void pre_btn_click();
  // Draws page p (1-based).
  void drawPage(int p);

  RL_MESSAGES(level_next_controller, {msg::meta::next_btn_click, &level_next_controller::next_btn_click},
              {msg::meta::pre_btn_click, &level_next_controller::pre_btn_click})

 private:
  void flip(const char* trigger);
};

}  // namespace rl
