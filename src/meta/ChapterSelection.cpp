/*
 * Turns the unlocked level into stored chapter flags, then reads those flags back to show or hide
 * the lock on each card. A click records the chosen chapter in GameManager::ChapterNum and swaps
 * this panel for the level grid.
 */
#include "meta/ChapterSelection.h"

#include "audio/Messages.h"
#include "common/PrefKeys.h"
#include "common/SavedProgress.h"
#include "level/GameManager.h"
#include "meta/main_menu_1.h"
#include "meta/mission_sel_locking.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

void ChapterSelection::OnEnable() {
  PreferenceStore& store = prefs();
  const int perMission = mission_sel_locking::levels_in_mission;
  const int unlocked = unlockedLevel(store);
  int chapters = 0;
  // Rounds up: with 10 levels per mission, level 10 gives 1 and level 11 gives 2. A mission size
  // of 0 leaves 0 and avoids the division.
  if (perMission > 0) chapters = unlocked / perMission + (unlocked % perMission != 0 ? 1 : 0);
  // The bound is included and flag 0 is written too. Flags are only set here, never cleared.
  for (int i = 0; i <= chapters; ++i) store.setInt(PrefKeys::ChapterUnlock(i), PrefKeys::kChapterUnlocked);
  for (std::size_t i = 1; i < ChapterPanels.size(); ++i) {
    if (!ChapterPanels[i]) continue;
    auto& children = ChapterPanels[i]->transform().children();
    if (children.empty()) continue;
    const bool open = store.getInt(PrefKeys::ChapterUnlock(static_cast<int>(i)), 0) == 1;
    children.front()->gameObject().setActive(!open);
  }
}

void ChapterSelection::ChapterClicked(int n) {
  main_menu_1::IsCameDirect = false;
  GameManager::ChapterNum = n;
  if (MyPanel) MyPanel->setActive(false);
  if (LevelSelectionPanel) LevelSelectionPanel->setActive(true);
  if (GameObject* camera = runtime().findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
}

}  // namespace rl
