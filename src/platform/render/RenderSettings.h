#pragma once
// Scene-wide look: ambient light, distance fog and the gradient sky.
#include "platform/core/Math.h"

namespace rl {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  Vec3 ambientColor{0.32f, 0.35f, 0.42f};

  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Vec3 fogColor{0.70f, 0.76f, 0.82f};
  float fogStart = 60.0f;
  float fogEnd = 400.0f;
  float fogDensity = 0.01f;  // exponential modes

  Vec3 skyZenith{0.22f, 0.42f, 0.75f};
  Vec3 skyHorizon{0.72f, 0.80f, 0.88f};
  Vec3 skyGround{0.36f, 0.34f, 0.30f};

  // How much of the fog colour remains at `distance` (1 = clear). The shaders do the same.
  float fogVisibility(float distance) const;
};

}  // namespace rl
