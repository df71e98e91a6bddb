/*
 * Glides the camera node between its first- and third-person positions by moving a 0 to 1 blend
 * towards the view chosen by thirdPerson in each LateUpdate. Start snaps, so play begins without a
 * glide.
 */
#include "platform/fpskit/PlayerCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <algorithm>

namespace rl {

void PlayerCamera::Start() { snap(); }

void PlayerCamera::snap() {
  blend_ = thirdPerson ? 1.0f : 0.0f;
  rotating = false;
  if (GameObject* cam = cameraObject.get())
    cam->transform().setLocalPosition(firstPersonPosition + thirdPersonOffset * blend_);
}

void PlayerCamera::LateUpdate() {
  GameObject* cam = cameraObject.get();
  float target = thirdPerson ? 1.0f : 0.0f;
  if (blend_ == target) {
    rotating = false;
    return;
  }
  float dt = runtime().time().unscaledDeltaTime();
  // With a 0.25 s transition, a 0.05 s frame moves the blend by 0.2; a transition of zero or less
  // finishes in one frame.
  float rate = transitionTime > 0.0f ? dt / transitionTime : 1.0f;
  blend_ = moveTowards(blend_, target, rate);
  rotating = blend_ != target;
  if (!cam) return;
  // Ease in and out so the glide doesn't start or stop with a jerk.
  float eased = blend_ * blend_ * (3.0f - 2.0f * blend_);
  cam->transform().setLocalPosition(firstPersonPosition + thirdPersonOffset * eased);
}

}  // namespace rl
