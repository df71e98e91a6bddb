#pragma once
// The chapter screen: each time it is shown it marks the chapters the player has
// reached as unlocked and lays the lock overlay over the others; a chapter card opens
// the level grid.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;

class ChapterSelection : public Component {
 public:
  // Card 0 is no chapter; child 0 of every card is its lock overlay.
  std::vector<Ref<GameObject>> ChapterPanels;
  Ref<GameObject> LevelSelectionPanel;
  Ref<GameObject> MyPanel;

  void OnEnable() override;
  void ChapterClicked(int n);

  RL_MESSAGES(ChapterSelection, {msg::meta::ChapterClicked, &ChapterSelection::ChapterClicked})
};

}  // namespace rl
