/*
 * Fills a fixed set of slots with the levels of whichever page is in count. OnEnable works out the
 * page size and page count, then the page that holds the highest unlocked level, and the arrows
 * change count and redraw through flip. drawPage reads the saved progress afresh each time and
 * chooses an open or a locked face for each slot, so both lists must use the same slot numbering.
 */
#include "meta/level_next_controller.h"
#include "common/Langauge_Changer_UI_Text.h"

#include "audio/Messages.h"
#include "common/PrefKeys.h"
#include "common/SavedProgress.h"
#include "meta/LevelUnlockedHandler.h"
#include "meta/mission_sel_locking.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace rl {

namespace {
int unlockedLevels() {
  return unlockedLevel(prefs());
}

void trigger(const Ref<GameObject>& page, const char* name) {
  if (!page) return;
  if (auto* animator = page->getComponent<Animator>()) animator->setTrigger(name);
}
}  // namespace

void level_next_controller::OnEnable() {
  // Slot 0 holds no level, so it is not counted.
  LevelsInPanel = static_cast<int>(unlocked_levels.size()) - 1;
  // Rounds down, so only full pages are counted.
  TotalPanels = LevelsInPanel > 0 ? mission_sel_locking::levels_in_mission / LevelsInPanel : 0;
  if (PanelToOpen) PanelToOpen->setActive(false);
  level_no = unlockedLevels();
  const float x = LevelsInPanel > 0 ? static_cast<float>(level_no) / static_cast<float>(LevelsInPanel) : 0.0f;
  panel_no = static_cast<int>(x);
  // Finds x rounded up. With 10 levels a page, level 25 gives x = 2.5 and page 3, while level 20
  // gives exactly 2 and stays on page 2.
  for (int i = 1; i <= TotalPanels; ++i) {
    if (x <= 1.0f)
      count = 1;
    else if (static_cast<float>(i) < x && x <= static_cast<float>(i + 1))
      count = i + 1;
  }
  // The loop can reach TotalPanels + 1 when progress lies just past the last page, and the grid
  // then opens on page 1.
  if (count > TotalPanels) count = 1;
  drawPage(count);
  trigger(PanelToOpen, "next");
}

void level_next_controller::drawPage(int p) {
  if (LevelsInPanel <= 0) return;  // a grid without slots has nothing to draw
  const int a = unlockedLevels();
  // With 10 levels a page, page 2 starts at level 11 and the loop ends at 20.
  const int first = p * LevelsInPanel - LevelsInPanel + 1;
  for (int i = 1; first + i - 1 <= p * LevelsInPanel; ++i) {
    const int c = first + i - 1;
    const auto index = static_cast<std::size_t>(i);
    if (index < unlocked_levels.size() && unlocked_levels[index]) {
      LevelUnlockedHandler& open = *unlocked_levels[index];
      // Both lists test the same c > a, so a slot present in both shows exactly one face.
      if (c > a) {
        open.gameObject().setActive(false);
      } else {
        open.MyLevel = c;
        if (open.MyText) open.MyText->text = std::to_string(c);
        if (open.LatestLevelText) open.LatestLevelText->text = std::to_string(c);
        open.gameObject().setActive(true);
        // Only the highest unlocked level gets the open mark, and those below it count as cleared.
        if (open.MyCleared) open.MyCleared->setActive(c != a);
        if (open.MyOpen) open.MyOpen->setActive(c == a);
      }
    }
    if (index < locked_levels.size() && locked_levels[index]) {
      LevelUnlockedHandler& locked = *locked_levels[index];
      if (c > a) {
        locked.MyLevel = c;
        if (locked.MyText) locked.MyText->text = std::to_string(c);
        locked.gameObject().setActive(true);
      } else {
        locked.gameObject().setActive(false);
      }
    }
  }
  if (pageLabel) Langauge_Changer_UI_Text::on(*pageLabel).show("PAGE {}", std::to_string(p) + " / " + std::to_string(TotalPanels));
  if (PanelToOpen) PanelToOpen->setActive(true);
}

void level_next_controller::flip(const char* name) {
  // The page is hidden while its slots change. drawPage switches it on again, and only then is the
  // animation triggered.
  if (PanelToOpen) PanelToOpen->setActive(false);
  drawPage(count);
  trigger(PanelToOpen, name);
  if (GameObject* camera = runtime().findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
}

void level_next_controller::next_btn_click() {
  if (TotalPanels <= 0) return;
  count = count + 1 > TotalPanels ? 1 : count + 1;
  flip("next");
}

void level_next_controller::pre_btn_click() {
  // With no pages, the wrap below would land on page 0, which does not exist.
  if (TotalPanels <= 0) return;
  count = count - 1 < 1 ? TotalPanels : count - 1;
  flip("pre");
}

}  // namespace rl
