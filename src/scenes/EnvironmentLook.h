#pragma once
// The light and colours of one environment variant of the mission map. Sits on the
// variant's root, so switching the root on (the level starter does it once a mission)
// puts the variant's sky, fog, sun and ground colour into the renderer.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rl {

struct EnvironmentLookSettings {
  Vec3 skyZenith{0.22f, 0.42f, 0.74f};
  Vec3 skyHorizon{0.76f, 0.80f, 0.84f};
  Vec3 skyGround{0.46f, 0.45f, 0.40f};
  Vec3 ambientColor{0.38f, 0.41f, 0.48f};
  Vec3 fogColor{0.76f, 0.80f, 0.84f};
  float fogStart = 120.0f;
  float fogEnd = 650.0f;
  Vec3 sunEuler{40.0f, 30.0f, 0.0f};  // pitch down, yaw: the way the sunlight travels
  Vec3 sunColor{1.0f, 0.94f, 0.82f};
  float sunIntensity = 1.05f;
  // The terrain's material colour, which multiplies the grass/dry/rock vertex colours.
  Vec4 groundTint{1.0f};
  // Tints of the map's building walls and roofs.
  Vec4 wallTint{1.0f};
  Vec4 roofTint{1.0f};
};

class EnvironmentLook : public Component {
 public:
  void OnEnable() override { apply(); }
  // Again once the scene is complete: the root may be switched on before the terrain,
  // the sun or the buildings exist.
  void Start() override { apply(); }

  void apply();

  EnvironmentLookSettings look;
};

}  // namespace rl
