#pragma once
// A gun a soldier let fall when he died. It lies where it landed and, when told to, is
// taken away after a delay so the ground doesn't fill with weapons.
#include "platform/core/Component.h"
#include "platform/fpskit/Messages.h"

namespace rl {

class DroppedWeapon : public Component {
 public:
  // Destroys the weapon's object after `delay` seconds of game time; a delay of 0 or less
  // (or not a number) keeps it for good. Calling again restarts the count.
  void destroyAfter(float delay);
  // Seconds left before the weapon goes; negative when it stays.
  float timeLeft() const { return pending_ ? delay_ - elapsed_ : -1.0f; }

  void Update() override;

  RL_MESSAGES(DroppedWeapon, {msg::fpskit::DestroyAfter, &DroppedWeapon::destroyAfter})

 private:
  float delay_ = 0.0f;
  float elapsed_ = 0.0f;
  bool pending_ = false;
  bool requested_ = false;
};

}  // namespace rl
