#include "platform/physics/ShapeMesh.h"

#include <cmath>
#include <vector>

namespace rl::shapemesh {

void box(TriangleSoup& out, const Vec3& position, const Quat& rotation, const Vec3& half) {
  Vec3 v[8];
  for (int i = 0; i < 8; ++i) {
    Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    v[i] = position + rotation * corner;
  }
  // Each face as a quad a b c d, counter-clockwise seen from outside.
  static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : faces) {
    out.addTriangle(v[f[0]], v[f[1]], v[f[2]]);
    out.addTriangle(v[f[0]], v[f[2]], v[f[3]]);
  }
}

void capsule(TriangleSoup& out, const Vec3& position, const Quat& rotation, int axis, float radius,
             float halfSpan) {
  constexpr int kSegments = 8;  // around the axis
  constexpr int kRings = 4;     // per hemisphere, pole to equator
  constexpr float kPi = 3.14159265358979f;
  // Local frame with the capsule's axis as "up".
  Vec3 up(0.0f), side(0.0f), front(0.0f);
  up[axis] = 1.0f;
  side[(axis + 1) % 3] = 1.0f;
  front[(axis + 2) % 3] = 1.0f;
  // Rings from the top pole to the bottom pole; each hemisphere is offset along the axis.
  std::vector<std::vector<Vec3>> rings;
  for (int r = 0; r <= 2 * kRings + 1; ++r) {
    bool top = r <= kRings;
    int k = top ? r : r - 1;  // the two equator rings share an angle
    float polar = kPi * static_cast<float>(k) / static_cast<float>(2 * kRings);
    float y = radius * std::cos(polar) + (top ? halfSpan : -halfSpan);
    float ringRadius = radius * std::sin(polar);
    std::vector<Vec3> ring;
    for (int s = 0; s < kSegments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
      Vec3 local = up * y + side * (ringRadius * std::cos(a)) + front * (ringRadius * std::sin(a));
      ring.push_back(position + rotation * local);
    }
    rings.push_back(std::move(ring));
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < kSegments; ++s) {
      int n = (s + 1) % kSegments;
      const Vec3 &a = rings[r][s], &b = rings[r][n], &c = rings[r + 1][s], &d = rings[r + 1][n];
      // Skip the degenerate triangles at the poles.
      if (r != 0) out.addTriangle(a, c, b);
      if (r + 2 != rings.size()) out.addTriangle(b, c, d);
    }
}

}  // namespace rl::shapemesh
