#pragma once
// Something thrown at the player that hurts him when it touches him (through his
// colliders on layers 11 and 20), a few points drawn from DamageRange; 8 s after it
// appears it is kicked upward.
#include "enemies/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rl {

class bl_Attaker : public Component {
 public:
  static constexpr float kKickDelay = 8.0f;
  static constexpr float kKickImpulse = 100.0f;
  Vec2 DamageRange{2.0f, 7.0f};  // least and most damage

  void kick_up();

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;

  RL_MESSAGES(bl_Attaker, {msg::enemies::kick_up, &bl_Attaker::kick_up})
};

}  // namespace rl
