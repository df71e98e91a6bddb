#include "enemies/AirStrikeRoute.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace rl {

void AirStrikeRoute::LateUpdate() {
  if (!view) return;
  transform().setPosition(view->position());
  const Vec3 f = view->forward();
  if (std::hypot(f.x, f.z) < 1e-4f) return;  // looking straight up or down: keep the heading
  transform().setEulerAngles({0.0f, glm::degrees(std::atan2(f.x, f.z)), 0.0f});
}

}  // namespace rl
