#pragma once
// The mission's on-screen interface: the gameplay canvas, the kill and death counters
// and the end of the mission. The game end manager shares its object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class Text;

class InGameGUI : public Component {
 public:
  static inline bool agent_arrive_or_not = false;  // an escort has been sent for

  Ref<GameObject> GamePlayCanvas;
  Ref<GameObject> ResultPanel;
  Ref<Text> ResultTitle;
  Ref<Text> KillsText;            // soldiers down (team deathmatch: the two sides' scores)
  Ref<GameObject> HeadShotBanner;
  float headShotBannerTime = 1.5f;  // seconds the banner stays up
  bool AirStrikePressed = false;  // an air strike is on its way; the next waits

  // Redraws the counters from the game end manager's statics.
  void UpdateDeathCounts();
  // The mission is over: the first call decides, every later one is ignored.
  void game_is_ended(bool won);
  // The head-shot banner, for a moment.
  void PlayHeadShot();
  void HideHeadShot();
  bool ended() const { return ended_; }
  bool won() const { return won_; }

  void Start() override;

  RL_MESSAGES(InGameGUI, {"game_is_ended", &InGameGUI::game_is_ended},
              {"UpdateDeathCounts", &InGameGUI::UpdateDeathCounts},
              {"PlayHeadShot", &InGameGUI::PlayHeadShot}, {"HideHeadShot", &InGameGUI::HideHeadShot})

 private:
  bool ended_ = false;
  bool won_ = false;
};

}  // namespace rl
