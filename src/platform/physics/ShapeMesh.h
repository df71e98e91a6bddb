#pragma once
// Coarse triangle versions of the primitive shapes, for the navigation mesh. Triangles
// wind so that cross(b - a, c - a) points out of the shape.
#include "platform/core/Geometry.h"
#include "platform/core/Math.h"

namespace rl::shapemesh {

// A box of half extents `half` posed at (position, rotation).
void box(TriangleSoup& out, const Vec3& position, const Quat& rotation, const Vec3& half);
// A capsule along the pose's local `axis` (0..2); halfSpan 0 gives a sphere.
void capsule(TriangleSoup& out, const Vec3& position, const Quat& rotation, int axis, float radius,
             float halfSpan);

}  // namespace rl::shapemesh
