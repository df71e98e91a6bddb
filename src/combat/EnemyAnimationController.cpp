/*
 * Switches off the soldier's animator on request, looking it up among his child objects if none
 * was assigned.
 */
#include "combat/EnemyAnimationController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace rl {

void EnemyAnimationController::Awake() {
  if (!anim) anim = gameObject().getComponentInChildren<Animator>(true);
}

void EnemyAnimationController::DisableAnimator() {
  if (anim) anim->setEnabled(false);
}

}  // namespace rl
