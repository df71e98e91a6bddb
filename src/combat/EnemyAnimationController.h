#pragma once
// Lets others stop a soldier's animation by name (the golden bullet freezes its target).
#include "combat/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Animator;

class EnemyAnimationController : public Component {
 public:
  Ref<Animator> anim;

  void Awake() override;
  void DisableAnimator();

  RL_MESSAGES(EnemyAnimationController,
              {msg::combat::DisableAnimator, &EnemyAnimationController::DisableAnimator})
};

}  // namespace rl
