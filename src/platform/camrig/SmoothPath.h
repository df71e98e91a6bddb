#pragma once
// A Catmull-Rom curve through waypoints placed relative to its object, looped or open.
// Positions along it are asked for by distance in metres (arc length, from a table built
// once and kept until the waypoints change) or by path units (waypoint index + fraction).
// Distances are measured in the path object's local space, so don't scale the path's object.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace rl {

struct PathWaypoint {
  Vec3 position{0.0f};  // local to the path's object
  float roll = 0.0f;    // degrees about the direction of travel
};

class SmoothPath : public Component {
 public:
  const std::vector<PathWaypoint>& waypoints() const { return waypoints_; }
  void setWaypoints(std::vector<PathWaypoint> waypoints);
  void addWaypoint(const Vec3& localPosition, float roll = 0.0f);
  void setWaypoint(std::size_t index, const PathWaypoint& waypoint);
  bool looped() const { return looped_; }
  void setLooped(bool looped);

  // Arc length in metres.
  float length() const;
  // Path units run 0..maxUnits(): one unit per segment between waypoints.
  float maxUnits() const;
  // Wrapped into [0, length) on a looped path, clamped into [0, length] on an open one.
  float clampDistance(float distance) const;
  float distanceToUnits(float distance) const;
  float unitsToDistance(float units) const;

  // World-space answers by distance along the path.
  Vec3 evaluatePosition(float distance) const;
  Vec3 evaluateTangent(float distance) const;  // unit length
  Quat evaluateOrientation(float distance) const;  // forward along the tangent, rolled
  float evaluateRoll(float distance) const;

  // By path units, in the path's local space.
  Vec3 evaluateLocalPositionAtUnits(float units) const;
  Vec3 evaluateLocalTangentAtUnits(float units) const;  // not normalised

 private:
  static constexpr int kSamplesPerSegment = 64;

  int segmentCount() const;
  float clampUnits(float units) const;
  // The four control points of a segment (ends of an open path are mirrored).
  void controlPoints(int segment, Vec3 (&p)[4]) const;
  void rebuildTable() const;
  void reportEmpty() const;

  std::vector<PathWaypoint> waypoints_;
  bool looped_ = false;
  mutable std::vector<float> table_;  // distance at each sample, kSamplesPerSegment per segment
  mutable bool dirty_ = true;
  mutable bool reportedEmpty_ = false;
};

}  // namespace rl
