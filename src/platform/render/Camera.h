#pragma once
// A view into the world. Every enabled camera is drawn each frame in order of depth
// (higher draws later, on top). Screen points are pixels from the top-left, y down; the
// viewport rect is normalised the same way (x, y of its top-left corner, then w, h).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>
#include <cstdint>

namespace rl {

enum class ClearFlags { Sky, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};
    Vec3 at(float distance) const { return origin + direction * distance; }
  };

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  ClearFlags clearFlags = ClearFlags::Sky;
  Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;
  // Per layer: objects further than this are not drawn; 0 means the far clip.
  std::array<float, 32> layerCullDistances{};
  uint32_t cullingMask = 0xffffffffu;
  Vec4 viewport{0, 0, 1, 1};

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The first enabled camera whose object is tagged "MainCamera" (null if none).
  static Camera* main();

  // The viewport in screen pixels: x, y (top-left), width, height.
  Vec4 pixelRect() const;
  float aspect() const;
  Mat4 viewMatrix() const;
  // Left-handed: view space looks along +z, clip depth in [-1, 1] as GL wants it.
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  // A ray from the near plane through the pixel.
  Ray screenPointToRay(const Vec2& pixel) const;
  // Pixel x, y (top-left origin) and, in z, the distance in front of the camera
  // (negative when the point is behind it).
  Vec3 worldToScreenPoint(const Vec3& world) const;
  // The world point at pixel x, y and `z` units in front of the camera.
  Vec3 screenToWorldPoint(const Vec3& screen) const;

  // The distance beyond which objects on `layer` are culled.
  float cullDistance(int layer) const;
  bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

 private:
  bool registered_ = false;
};

}  // namespace rl
