/*
 * Turns a distance into a clearness from 1 down to 0 for the chosen kind of fog.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace rl {

float RenderSettings::fogVisibility(float distance) const {
  if (!fog) return 1.0f;
  switch (fogMode) {
    case FogMode::Linear:
      // An empty range can't be divided by, so fog becomes a wall at fogStart. Otherwise 60 to 400
      // gives 170 / 340 = 0.5 at 230.
      if (fogEnd <= fogStart) return distance < fogStart ? 1.0f : 0.0f;
      return std::clamp((fogEnd - distance) / (fogEnd - fogStart), 0.0f, 1.0f);
    case FogMode::Exponential:
      return std::clamp(std::exp(-fogDensity * distance), 0.0f, 1.0f);
    case FogMode::ExponentialSquared: {
      float d = fogDensity * distance;
      return std::clamp(std::exp(-d * d), 0.0f, 1.0f);
    }
  }
  return 1.0f;
}

}  // namespace rl
