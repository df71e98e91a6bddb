#pragma once
// Where the sun's shadow map looks: an orthographic view along the sun's direction that
// holds the camera's view out to a distance, and reaches back towards the sun far enough
// to catch what stands between the sun and that part of the world. Pure maths, no GL:
// the renderer picks the casters with it and the backend draws and samples the map.
#include "platform/core/Math.h"

#include <array>

namespace rl {

struct SunShadowView {
  Mat4 viewProj{1.0f};         // world to the map's clip space ([-1, 1] in x, y and depth)
  float texelWorld = 0.0f;     // the width of one texel of the map, in metres
  float depthRange = 1.0f;     // metres from the map's near to its far plane
  std::array<Vec4, 6> planes;  // the map's box as inward planes (xyz normal, w offset)
};

// `cameraViewProj` and its clip distances describe the camera; the map covers its view
// from the near clip to `distance` (capped by the far clip). `sunDirection` is the way the
// light travels; `casterReach` the metres beyond the view, towards the sun, that still
// cast into it. The box is moved in whole texels of a `mapSize` map, so a view that moves
// a little does not make the shadows' edges crawl.
SunShadowView fitSunShadow(const Mat4& cameraViewProj, float nearClip, float farClip, float distance,
                           const Vec3& sunDirection, float casterReach, int mapSize);

// Planes of the box a GL clip matrix maps onto [-1, 1]³ (xyz normal pointing inwards, w offset).
std::array<Vec4, 6> clipPlanes(const Mat4& clip);
// Whether the sphere (centre xyz, radius w) lies wholly outside the planes.
bool sphereOutside(const std::array<Vec4, 6>& planes, const Vec4& sphere);

}  // namespace rl
