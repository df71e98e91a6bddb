#include "platform/render/SunShadow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rl {

std::array<Vec4, 6> clipPlanes(const Mat4& m) {
  Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<Vec4, 6> planes{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-20f);
  return planes;
}

bool sphereOutside(const std::array<Vec4, 6>& planes, const Vec4& sphere) {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), Vec3(sphere)) + p.w < -sphere.w) return true;
  return false;
}

SunShadowView fitSunShadow(const Mat4& cameraViewProj, float nearClip, float farClip, float distance,
                           const Vec3& sunDirection, float casterReach, int mapSize) {
  // The corners of the camera's view from the near clip out to the distance.
  const Mat4 inv = glm::inverse(cameraViewProj);
  const float n = std::max(nearClip, 1e-4f), f = std::max(farClip, n * 1.001f);
  const float t = std::clamp((std::min(distance, f) - n) / (f - n), 0.0f, 1.0f);
  std::array<Vec3, 8> corners;
  int k = 0;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) {
      Vec4 a = inv * Vec4(x, y, -1.0f, 1.0f), b = inv * Vec4(x, y, 1.0f, 1.0f);
      Vec3 nearCorner = Vec3(a) / a.w, farCorner = Vec3(b) / b.w;
      corners[k++] = nearCorner;
      corners[k++] = nearCorner + (farCorner - nearCorner) * t;
    }

  // The sun's frame: forward along the light, right and up across it.
  Vec3 forward = glm::length(sunDirection) > 1e-6f ? glm::normalize(sunDirection) : Vec3(0, -1, 0);
  Vec3 helper = std::abs(forward.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  Vec3 right = glm::normalize(glm::cross(helper, forward));
  Vec3 up = glm::cross(forward, right);

  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Vec3& c : corners) {
    Vec3 p(glm::dot(c, right), glm::dot(c, up), glm::dot(c, forward));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  lo.z -= std::max(casterReach, 0.0f);
  hi.z += 1.0f;  // a little behind the view too, so nothing on its edge is clipped

  // A square map: the larger side, centred and moved in whole texels.
  const int size = std::max(mapSize, 1);
  const float side = std::max({hi.x - lo.x, hi.y - lo.y, 1e-3f}) * 1.02f;
  const float texel = side / static_cast<float>(size);
  Vec2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
  centre = glm::floor(centre / texel) * texel;
  const float depth = std::max(hi.z - lo.z, 1e-3f);

  // Rows of the matrix: x and y across the square to [-1, 1], z from lo to hi to [-1, 1].
  const float sx = 2.0f / side, sz = 2.0f / depth;
  Mat4 m(0.0f);
  for (int c = 0; c < 3; ++c) {
    m[c][0] = right[c] * sx;
    m[c][1] = up[c] * sx;
    m[c][2] = forward[c] * sz;
  }
  m[3][0] = -centre.x * sx;
  m[3][1] = -centre.y * sx;
  m[3][2] = -(lo.z + hi.z) * 0.5f * sz;
  m[3][3] = 1.0f;

  SunShadowView view;
  view.viewProj = m;
  view.texelWorld = texel;
  view.depthRange = depth;
  view.planes = clipPlanes(m);
  return view;
}

}  // namespace rl
