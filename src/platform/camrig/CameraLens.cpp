/*
 * Clamps a finite field of view to 1..179 degrees, so 200 becomes 179, and replaces NaN or
 * infinity with the default and a warning.
 */
#include "platform/camrig/CameraLens.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace rl {

void CameraLens::setFieldOfView(float degrees) {
  if (!std::isfinite(degrees)) {
    log::warn("CameraLens on '{}': field of view {} is not a number, using {}", gameObject().name(), degrees,
              kDefaultFieldOfView);
    fieldOfView = kDefaultFieldOfView;
    return;
  }
  fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

}  // namespace rl
