/*
 * Adds up frame time while enabled and asks the runtime once to destroy its own object when the
 * stay time is reached; a stay time of 0 does so on the next Update.
 */
#include "platform/fpskit/BodyRemover.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <cmath>

namespace rl {

void BodyRemover::enableWithStayTime(float stayTime) {
  if (!std::isfinite(stayTime) || stayTime < 0.0f) {
    log::warn("fpskit: body remover on '{}' got stay time {}; removing at once", name(), stayTime);
    stayTime = 0.0f;
  }
  bodyStayTime = stayTime;
  elapsed_ = 0.0f;
  setEnabled(true);
}

void BodyRemover::Update() {
  if (requested_) return;
  elapsed_ += runtime().time().deltaTime();
  if (elapsed_ < bodyStayTime) return;
  requested_ = true;
  runtime().destroy(gameObject());
}

}  // namespace rl
