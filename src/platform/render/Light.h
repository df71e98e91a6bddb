#pragma once
// A light: the one directional sun (shining along its transform's forward) or a point
// light with a range. The renderer uses the first enabled directional light and the
// point lights nearest the camera.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rl {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  Light() = default;
  explicit Light(LightType type) : type(type) {}

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The direction the light travels (directional lights).
  Vec3 direction() const;

  LightType type = LightType::Directional;
  Vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  float range = 10.0f;  // point lights

 private:
  bool registered_ = false;
};

}  // namespace rl
