#pragma once
// A small flat test level: a 40 m square floor with a 6 m x 2 m box standing in the
// middle, and a separate island floor beyond a 6 m gap to the east.
#include "platform/core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace rl::test {

struct NavTestLevel {
  static constexpr float kBoxHalfX = 3.0f;
  static constexpr float kBoxHalfZ = 1.0f;
  static constexpr float kBoxHeight = 1.2f;  // too low to walk under, too high to step onto
  static constexpr float kFloorHalf = 20.0f;
  static constexpr float kIslandMinX = 26.0f;
  static constexpr float kIslandMaxX = 34.0f;

  static void quad(TriangleSoup& soup, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    soup.addTriangle(a, b, c);
    soup.addTriangle(a, c, d);
  }

  // Floor tiles of `step` metres over [x0, x1] x [z0, z1] at height 0, facing up.
  static void floor(TriangleSoup& soup, float x0, float x1, float z0, float z1, float step = 4.0f) {
    for (float x = x0; x < x1 - 1e-3f; x += step)
      for (float z = z0; z < z1 - 1e-3f; z += step) {
        float xe = std::min(x + step, x1), ze = std::min(z + step, z1);
        quad(soup, {x, 0, z}, {x, 0, ze}, {xe, 0, ze}, {xe, 0, z});
      }
  }

  static void box(TriangleSoup& soup, Vec3 lo, Vec3 hi) {
    Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                 {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    quad(soup, p[4], p[7], p[6], p[5]);  // top
    quad(soup, p[0], p[4], p[5], p[1]);  // walls
    quad(soup, p[1], p[5], p[6], p[2]);
    quad(soup, p[2], p[6], p[7], p[3]);
    quad(soup, p[3], p[7], p[4], p[0]);
  }

  static TriangleSoup make() {
    TriangleSoup soup;
    floor(soup, -kFloorHalf, kFloorHalf, -kFloorHalf, kFloorHalf);
    box(soup, {-kBoxHalfX, 0, -kBoxHalfZ}, {kBoxHalfX, kBoxHeight, kBoxHalfZ});
    floor(soup, kIslandMinX, kIslandMaxX, -4, 4);
    return soup;
  }

  // Closer than `margin` to the box's footprint (or inside it).
  static bool inBox(const Vec3& p, float margin) {
    float dx = std::max(std::abs(p.x) - kBoxHalfX, 0.0f), dz = std::max(std::abs(p.z) - kBoxHalfZ, 0.0f);
    return dx * dx + dz * dz < margin * margin;
  }
};

}  // namespace rl::test
