/*
 * Rotation, angle and stepping helpers on top of glm, taking and returning degrees while the
 * trigonometry runs in radians. eulerToQuat and quatToEuler rely on the same axis order, so a
 * change to one needs the matching change in the other. Inputs without a usable direction, such as
 * zero-length vectors, get a fixed result instead of a division by zero.
 */
#include "platform/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rl {

namespace {

float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -30 becomes 330. A tiny negative value can round to exactly 360 when
  // shifted, which the next check turns into 0.
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

Quat eulerToQuat(const Vec3& degrees) {
  Vec3 r = glm::radians(degrees);
  Quat qx = glm::angleAxis(r.x, axis::kRight);
  Quat qy = glm::angleAxis(r.y, axis::kUp);
  Quat qz = glm::angleAxis(r.z, axis::kForward);
  return glm::normalize(qy * qx * qz);
}

Vec3 quatToEuler(const Quat& rotation) {
  // R = Ry * Rx * Rz. glm matrices are column-major: m[col][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // This matrix entry is minus the sine of the pitch; clamping keeps rounding error from making
  // asin return NaN.
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Past roughly 89.7 degrees of pitch, both arguments of each atan2 below approach zero and the
  // angles would be noise.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(const Vec3& direction, const Vec3& up) {
  float len = glm::length(direction);
  if (len < 1e-6f) return kIdentityRotation;
  Vec3 f = direction / len;
  Vec3 u = up;
  // An up parallel to the direction would give a zero cross product and NaN once normalised. World
  // up replaces it, or world forward when the direction itself is near vertical.
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) u = std::abs(f.y) < 0.9f ? axis::kUp : axis::kForward;
  Vec3 r = glm::normalize(glm::cross(u, f));
  Vec3 realUp = glm::cross(f, r);
  glm::mat3 basis(r, realUp, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(basis));
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 delta = target - current;
  float distance = glm::length(delta);
  // The zero test matters when maxDelta is negative, where the first test fails and the division
  // below would be by zero.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float deltaAngle(float a, float b) {
  // From 350 to 10 the raw difference is -340, which becomes 20; exactly -180 is reported as 180.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  if (std::abs(d) <= maxDelta) return target;
  // The result is not wrapped: 358 moving toward 10 by 5 gives 363.
  return current + (d > 0 ? maxDelta : -maxDelta);
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float inverseLerp(float a, float b, float value) {
  // An empty range would divide by zero. A reversed one works: a 10, b 0 and value 4 give 0.6.
  if (a == b) return 0.0f;
  return clamp01((value - a) / (b - a));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float angleBetween(const Quat& a, const Quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle, hence the doubling below.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float angleBetween(const Vec3& a, const Vec3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

int addClamped(long long a, long long b) {
  // Both come from ints, so the sum of two fits in a long long.
  long long sum = a + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace rl
