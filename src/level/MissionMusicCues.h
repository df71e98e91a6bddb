#pragma once
// Turns the mission's music with the fight: the calm bed plays on the post, the combat
// bed from the first kill or the first hit on the player, and the bed stops at the end
// of the mission, leaving the result's stinger and the commander to be heard.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameManager;
class GameObject;
class PlayerBody;

class MissionMusicCues : public Component {
 public:
  static constexpr int kCalm = 1;
  static constexpr int kCombat = 2;

  Ref<GameObject> music;  // the object with `ingame_music`
  Ref<GameManager> manager;
  Ref<PlayerBody> player;

  void Update() override;

  bool fighting() const { return fighting_; }
  bool stopped() const { return stopped_; }

 private:
  bool fighting_ = false;
  bool stopped_ = false;
  float health_ = -1.0f;
};

}  // namespace rl
