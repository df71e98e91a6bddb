/*
 * Plays the crate panel each time it is enabled. OnEnable resets the state, finds animators that
 * were not set and starts a timed sequence, which opens the crate and later switches the panel's
 * object off. Enabling it again runs the whole show afresh.
 */
#include "hud/GiftPanelController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

namespace rl {

void GiftPanelController::OnEnable() {
  if (!panelAnimator) panelAnimator = getComponent<Animator>();
  if (!crateAnimator && Crate) crateAnimator = Crate->getComponent<Animator>();
  opened_ = false;
  if (Crate) Crate->setActive(true);
  if (panelAnimator) {
    panelAnimator->setEnabled(true);
    if (panelAnimator->hasState(kPopInState)) panelAnimator->play(kPopInState);
  }
  // Shut until the delay is over: its opening plays from the start each time.
  if (crateAnimator) crateAnimator->setEnabled(false);
  // With the default times the crate opens after 0.8 s and the panel goes 2 s later, 2.8 s in all.
  startSequence("Open", openAfterDelay());
}

Sequence GiftPanelController::openAfterDelay() {
  co_await Seconds(time);
  if (panelAnimator) panelAnimator->setEnabled(false);
  if (crateAnimator) {
    crateAnimator->setEnabled(true);
    if (crateAnimator->hasState(kOpenState)) crateAnimator->play(kOpenState);
  }
  opened_ = true;
  // Leaves here with the panel still up, so something else has to hide it.
  if (showSeconds <= 0.0f) co_return;
  co_await Seconds(showSeconds);
  gameObject().setActive(false);
}

}  // namespace rl
