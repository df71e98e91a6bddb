/*
 * Slerps this object's rotation toward the target's by a constant fraction, so at 0.01 each frame
 * leaves 99% of the gap.
 */
#include "meta/DummyRotationScroller.h"

namespace rl {

void DummyRotationScroller::Update() {
  if (!target) return;
  transform().setRotation(slerp(transform().rotation(), target->rotation(), turnSpeed));
}

}  // namespace rl
