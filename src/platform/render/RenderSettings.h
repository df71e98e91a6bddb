#pragma once
// Scene-wide look: ambient light, distance fog, the gradient sky, the sun's shadows and
// the smoothing of edges.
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

  // Shadows from the sun: a square depth map of this many texels a side, holding the
  // camera's view out to `shadowDistance` metres; things up to `shadowCasterReach` metres
  // beyond it, towards the sun, still cast into it. Off unless asked for: on a software
  // rasteriser the map and its lookups cost about a third of a frame.
  bool shadows = false;
  int shadowMapSize = 2048;
  float shadowDistance = 400.0f;
  float shadowCasterReach = 120.0f;

  // Smoothed edges: one full-screen pass over the 3D picture before the interface (off
  // unless asked for, as it costs a software rasteriser a fifth of a frame).
  bool antiAliasing = false;

  // How much of the fog colour remains at `distance` (1 = clear). The shaders do the same.
  float fogVisibility(float distance) const;
};

}  // namespace rl
