#pragma once
// Clears a dead soldier's body away once it has lain for a while, so a long mission doesn't
// fill up with ragdolls. It counts only while enabled: a living soldier keeps it switched
// off and its death switches it on with the stay time.
#include "platform/core/Component.h"
#include "platform/fpskit/Messages.h"

namespace rl {

class BodyRemover : public Component {
 public:
  BodyRemover() = default;
  explicit BodyRemover(float stayTime) : bodyStayTime(stayTime) {}

  float bodyStayTime = 5.0f;  // seconds of game time before the body goes

  // Switches the remover on and starts counting `stayTime` afresh. A negative or
  // non-finite stay time is logged and read as 0 (the body goes at the end of the frame).
  void enableWithStayTime(float stayTime);
  // Seconds counted so far since it was (last) enabled with a stay time.
  float elapsed() const { return elapsed_; }
  bool removalRequested() const { return requested_; }

  void Update() override;

  RL_MESSAGES(BodyRemover, {msg::fpskit::EnableWithStayTime, &BodyRemover::enableWithStayTime})

 private:
  float elapsed_ = 0.0f;
  bool requested_ = false;
};

}  // namespace rl
