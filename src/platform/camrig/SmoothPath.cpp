/*
 * Evaluates a Catmull-Rom curve through waypoints and converts between distance along it and path
 * units. World-space queries turn a distance into units through a table of summed chord lengths,
 * evaluate the curve locally, then apply the object's transform. Adding or replacing a waypoint or
 * changing the loop flag marks the table dirty, and length() rebuilds it on demand, so code that
 * reads the table must call length() or clampDistance() first. The table is mutable, so even const
 * queries may write to it.
 */
#include "platform/camrig/SmoothPath.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// Runs from p[1] at t = 0 to p[2] at t = 1. The outer points only shape the tangents, which makes
// neighbouring segments meet with the same direction.
Vec3 catmullRom(const Vec3 (&p)[4], float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.0f * p[1] + (p[2] - p[0]) * t + (2.0f * p[0] - 5.0f * p[1] + 4.0f * p[2] - p[3]) * t2 +
                 (3.0f * p[1] - p[0] - 3.0f * p[2] + p[3]) * t3);
}

Vec3 catmullRomDerivative(const Vec3 (&p)[4], float t) {
  return 0.5f * ((p[2] - p[0]) + 2.0f * (2.0f * p[0] - 5.0f * p[1] + 4.0f * p[2] - p[3]) * t +
                 3.0f * (3.0f * p[1] - p[0] - 3.0f * p[2] + p[3]) * t * t);
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void SmoothPath::setWaypoints(std::vector<PathWaypoint> waypoints) {
  waypoints_.clear();
  for (const PathWaypoint& w : waypoints) addWaypoint(w.position, w.roll);
}

void SmoothPath::addWaypoint(const Vec3& localPosition, float roll) {
  if (!finite(localPosition) || !std::isfinite(roll)) {
    log::warn("SmoothPath on '{}': waypoint {} is not a finite point; left out", gameObject().name(),
              waypoints_.size());
    return;
  }
  waypoints_.push_back({localPosition, roll});
  dirty_ = true;
}

void SmoothPath::setWaypoint(std::size_t index, const PathWaypoint& waypoint) {
  if (index >= waypoints_.size() || !finite(waypoint.position) || !std::isfinite(waypoint.roll)) {
    log::warn("SmoothPath on '{}': can't set waypoint {} of {}", gameObject().name(), index, waypoints_.size());
    return;
  }
  waypoints_[index] = waypoint;
  dirty_ = true;
}

void SmoothPath::setLooped(bool looped) {
  if (looped_ == looped) return;
  looped_ = looped;
  dirty_ = true;
}

int SmoothPath::segmentCount() const {
  int n = static_cast<int>(waypoints_.size());
  if (n < 2) return 0;
  return looped_ ? n : n - 1;
}

float SmoothPath::maxUnits() const { return static_cast<float>(segmentCount()); }

float SmoothPath::clampUnits(float units) const {
  float s = maxUnits();
  if (!std::isfinite(units) || s <= 0.0f) return 0.0f;
  if (!looped_) return std::clamp(units, 0.0f, s);
  // fmod keeps the sign of its input: with 4 segments, 5 gives 1, while -0.5 stays -0.5 and needs
  // the shift to 3.5.
  float u = std::fmod(units, s);
  return u < 0.0f ? u + s : u;
}

void SmoothPath::controlPoints(int segment, Vec3 (&p)[4]) const {
  int n = static_cast<int>(waypoints_.size());
  auto at = [&](int k) -> Vec3 {
    // The second modulo handles negative k: with n = 4, k = -1 gives 3, the last waypoint.
    if (looped_) return waypoints_[((k % n) + n) % n].position;
    // Mirror the neighbour past each end, so an open path leaves its ends going straight.
    if (k < 0) return 2.0f * waypoints_[0].position - waypoints_[1].position;
    if (k >= n) return 2.0f * waypoints_[n - 1].position - waypoints_[n - 2].position;
    return waypoints_[k].position;
  };
  for (int i = 0; i < 4; ++i) p[i] = at(segment - 1 + i);
}

Vec3 SmoothPath::evaluateLocalPositionAtUnits(float units) const {
  if (waypoints_.empty()) return Vec3(0.0f);
  if (waypoints_.size() == 1) return waypoints_[0].position;
  float u = clampUnits(units);
  // At the far end of an open path u equals the segment count. With 3 segments, u = 3 becomes
  // segment 2 at t = 1 instead of a segment 3 that does not exist.
  int segment = std::min(static_cast<int>(u), segmentCount() - 1);
  Vec3 p[4];
  controlPoints(segment, p);
  return catmullRom(p, u - static_cast<float>(segment));
}

Vec3 SmoothPath::evaluateLocalTangentAtUnits(float units) const {
  if (waypoints_.size() < 2) return axis::kForward;
  float u = clampUnits(units);
  int segment = std::min(static_cast<int>(u), segmentCount() - 1);
  Vec3 p[4];
  controlPoints(segment, p);
  return catmullRomDerivative(p, u - static_cast<float>(segment));
}

void SmoothPath::rebuildTable() const {
  dirty_ = false;
  table_.clear();
  // Three waypoints on an open path give 2 segments, 128 samples and 129 table entries, the first
  // being 0. On a looped path the last sample wraps to unit 0, so the closing stretch is measured
  // too.
  int samples = segmentCount() * kSamplesPerSegment;
  if (samples == 0) return;
  table_.reserve(samples + 1);
  table_.push_back(0.0f);
  Vec3 previous = evaluateLocalPositionAtUnits(0.0f);
  for (int i = 1; i <= samples; ++i) {
    Vec3 point = evaluateLocalPositionAtUnits(static_cast<float>(i) / kSamplesPerSegment);
    table_.push_back(table_.back() + glm::distance(previous, point));
    previous = point;
  }
}

float SmoothPath::length() const {
  if (dirty_) rebuildTable();
  return table_.empty() ? 0.0f : table_.back();
}

float SmoothPath::clampDistance(float distance) const {
  float total = length();
  if (!std::isfinite(distance) || total <= 0.0f) return 0.0f;
  if (!looped_) return std::clamp(distance, 0.0f, total);
  float d = std::fmod(distance, total);
  return d < 0.0f ? d + total : d;
}

float SmoothPath::distanceToUnits(float distance) const {
  // This also rebuilds a dirty table, so it has to come before any look at table_.
  float d = clampDistance(distance);
  if (table_.size() < 2) return 0.0f;
  // Finds the first sample beyond d. Since table_[0] is 0 and d is not negative, hi is at least 1;
  // a d equal to the full length finds none and gives maxUnits().
  auto it = std::upper_bound(table_.begin(), table_.end(), d);
  if (it == table_.end()) return maxUnits();
  std::size_t hi = static_cast<std::size_t>(it - table_.begin());
  std::size_t lo = hi - 1;
  float span = table_[hi] - table_[lo];
  float frac = span > 0.0f ? (d - table_[lo]) / span : 0.0f;
  // Halfway between samples 96 and 97 is 96.5 / 64, about 1.508 units.
  return (static_cast<float>(lo) + frac) / kSamplesPerSegment;
}

float SmoothPath::unitsToDistance(float units) const {
  float total = length();
  if (table_.size() < 2) return 0.0f;
  float u = clampUnits(units);
  if (!looped_ && u >= maxUnits()) return total;
  float x = u * kSamplesPerSegment;
  // The cap keeps lo + 1 inside the table.
  std::size_t lo = std::min(static_cast<std::size_t>(x), table_.size() - 2);
  return table_[lo] + (table_[lo + 1] - table_[lo]) * (x - static_cast<float>(lo));
}

void SmoothPath::reportEmpty() const {
  if (waypoints_.empty() && !reportedEmpty_) {
    log::warn("SmoothPath on '{}': has no waypoints; it stands at its object's position", gameObject().name());
    reportedEmpty_ = true;
  }
}

Vec3 SmoothPath::evaluatePosition(float distance) const {
  reportEmpty();
  return transform().transformPoint(evaluateLocalPositionAtUnits(distanceToUnits(distance)));
}

Vec3 SmoothPath::evaluateTangent(float distance) const {
  reportEmpty();
  float u = distanceToUnits(distance);
  Vec3 local = evaluateLocalTangentAtUnits(u);
  if (glm::length(local) < 1e-6f) {
    // Repeated waypoints stall the curve; look at where it goes next instead.
    local = evaluateLocalPositionAtUnits(u + 0.01f) - evaluateLocalPositionAtUnits(u - 0.01f);
  }
  // Still no direction, as when all waypoints coincide. Normalising a zero vector would give NaN,
  // so the object's own forward is used.
  if (glm::length(local) < 1e-6f) return transform().forward();
  return glm::normalize(transform().transformDirection(local));
}

float SmoothPath::evaluateRoll(float distance) const {
  if (waypoints_.empty()) return 0.0f;
  if (waypoints_.size() == 1) return waypoints_[0].roll;
  float u = distanceToUnits(distance);
  int n = static_cast<int>(waypoints_.size());
  int segment = std::min(static_cast<int>(u), segmentCount() - 1);
  float a = waypoints_[segment].roll;
  // The modulo lets the closing segment of a loop blend back to waypoint 0. The blend is linear in
  // path units, so 0 to 90 degrees gives 45 halfway.
  float b = waypoints_[(segment + 1) % n].roll;
  return a + (b - a) * (u - static_cast<float>(segment));
}

Quat SmoothPath::evaluateOrientation(float distance) const {
  Quat facing = lookRotation(evaluateTangent(distance), transform().up());
  // Multiplying on the right applies the roll about the z axis of the facing rotation, not of the
  // world.
  return facing * eulerToQuat(Vec3(0.0f, 0.0f, evaluateRoll(distance)));
}

}  // namespace rl
