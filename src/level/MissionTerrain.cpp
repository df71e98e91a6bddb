#include "level/MissionTerrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rl {

namespace {

// Sight lines are sampled this often (metres) and must clear the ground by this much.
constexpr float kSightStep = 1.0f;
constexpr float kSightClearance = 0.1f;
// The ends of a sight line stand on the ground; skip the stretch right at them.
constexpr float kSightEndSkip = 1.5f;

float smoothstep01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Local footprint coordinates of a world (x, z) for a box turned by yaw degrees.
Vec2 toLocal(const MissionMap::Building& b, float x, float z) {
  float yaw = glm::radians(b.yaw);
  float c = std::cos(yaw), s = std::sin(yaw);
  float dx = x - b.centre.x, dz = z - b.centre.y;
  return {dx * c - dz * s, dx * s + dz * c};
}

}  // namespace

MissionTerrain::MissionTerrain(MissionMap map) : map_(std::move(map)) {
  // Each flat area is levelled to the height of the hills at its centre, so compounds
  // sit where the landscape puts them.
  for (const auto& flat : map_.flatAreas) flatLevels_.push_back(hillsHeight(flat.centre.x, flat.centre.y));
}

float MissionTerrain::hillsHeight(float x, float z) const {
  float h = map_.baseHeight;
  for (const auto& hill : map_.hills) {
    float dx = x - hill.centre.x, dz = z - hill.centre.y;
    h += hill.height * std::exp(-(dx * dx + dz * dz) / (2 * hill.radius * hill.radius));
  }
  if (map_.undulationAmplitude != 0) {
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    float w = map_.undulationWavelength;
    h += map_.undulationAmplitude * std::sin(kTau * x / w) * std::cos(kTau * z / (1.37f * w));
  }
  return h;
}

float MissionTerrain::height(float x, float z) const {
  float h = hillsHeight(x, z);
  for (std::size_t i = 0; i < map_.flatAreas.size(); ++i) {
    const auto& flat = map_.flatAreas[i];
    float d = std::hypot(x - flat.centre.x, z - flat.centre.y);
    float w = smoothstep01((flat.radius + flat.blend - d) / flat.blend);
    h += (flatLevels_[i] - h) * w;
  }
  return h;
}

float MissionTerrain::slopeDegrees(float x, float z) const {
  constexpr float e = 0.5f;
  float gx = (height(x + e, z) - height(x - e, z)) / (2 * e);
  float gz = (height(x, z + e) - height(x, z - e)) / (2 * e);
  return glm::degrees(std::atan(std::hypot(gx, gz)));
}

bool MissionTerrain::insideMap(float x, float z) const {
  return std::fabs(x) <= map_.size.x / 2 && std::fabs(z) <= map_.size.y / 2;
}

const MissionMap::Building* MissionTerrain::buildingAt(float x, float z, float margin) const {
  for (const auto& b : map_.buildings) {
    Vec2 local = toLocal(b, x, z);
    if (std::fabs(local.x) <= b.size.x / 2 + margin && std::fabs(local.y) <= b.size.y / 2 + margin)
      return &b;
  }
  return nullptr;
}

bool MissionTerrain::segmentHitsBuilding(const Vec3& a, const Vec3& b,
                                         const MissionMap::Building& box) const {
  // Slab test in the box's own frame.
  Vec2 la = toLocal(box, a.x, a.z), lb = toLocal(box, b.x, b.z);
  float base = height(box.centre.x, box.centre.y);
  float from[3] = {la.x, a.y, la.y};
  float to[3] = {lb.x, b.y, lb.y};
  float lo[3] = {-box.size.x / 2, base, -box.size.y / 2};
  float hi[3] = {box.size.x / 2, base + box.height, box.size.y / 2};
  float t0 = 0, t1 = 1;
  for (int k = 0; k < 3; ++k) {
    float d = to[k] - from[k];
    if (std::fabs(d) < 1e-6f) {
      if (from[k] < lo[k] || from[k] > hi[k]) return false;
      continue;
    }
    float ta = (lo[k] - from[k]) / d, tb = (hi[k] - from[k]) / d;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

bool MissionTerrain::lineOfSight(const Vec3& a, const Vec3& b) const {
  float length = glm::length(b - a);
  for (float s = kSightEndSkip; s < length - kSightEndSkip; s += kSightStep) {
    Vec3 p = a + (b - a) * (s / length);
    if (p.y < height(p.x, p.z) + kSightClearance) return false;
  }
  return std::none_of(map_.buildings.begin(), map_.buildings.end(),
                      [&](const auto& box) { return segmentHitsBuilding(a, b, box); });
}

}  // namespace rl
