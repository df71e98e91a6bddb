#pragma once
// Vector maths for the game. The world is x right, y up, z forward (left-handed, as the
// game's data assumes): positive pitch looks down, positive yaw turns right. Euler angles
// are in degrees and apply z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace axis {
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
}  // namespace axis

inline const Quat kIdentityRotation{1, 0, 0, 0};

// Rotation from Euler angles in degrees (z, then x, then y).
Quat eulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 quatToEuler(const Quat& rotation);

// Rotation whose forward points along `direction` with its up as close to `up` as it gets.
Quat lookRotation(const Vec3& direction, const Vec3& up = axis::kUp);

// A straight step toward `target` of at most `maxDelta`, landing exactly on it when less is left.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);

// The angle a → b moved by at most maxDelta degrees, taking the short way round.
float moveTowardsAngle(float current, float target, float maxDelta);
// Signed shortest difference b − a in (−180, 180].
float deltaAngle(float a, float b);

float lerp(float a, float b, float t);
float inverseLerp(float a, float b, float value);
float clamp01(float v);
// a + b held to the range of int: a balance near the top stays at the top, not negative.
int addClamped(long long a, long long b);
// Spherical interpolation of rotations, t clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);
// Angle in degrees between two directions.
float angleBetween(const Vec3& a, const Vec3& b);

}  // namespace rl
