#pragma once
// A k-d tree over a list of points that answers one question fast: does any point lie at
// a distance inside a band [min, max] (max 0: no upper bound) from a given place? The
// tables' band check asks it from every point of a list; asking each pair instead costs
// the square of the list's length.
#include "level/PointData.h"

#include <cstdint>
#include <vector>

namespace rl {

class PointShellIndex {
public:
  explicit PointShellIndex(const std::vector<PointData>& points);

  // Exactly insideDistanceBand(length(point - from), minDistance, maxDistance) for some point.
  bool anyInBand(Vec3 from, float minDistance, float maxDistance) const;

private:
  struct Node {
    Vec3 lo, hi;                  // the box around the node's points
    std::uint32_t begin, end;     // its points: order_[begin, end)
    std::int32_t left = -1, right = -1;
  };
  std::int32_t build(std::uint32_t begin, std::uint32_t end);
  bool search(std::int32_t node, Vec3 from, float minDistance, float maxDistance) const;

  std::vector<Vec3> points_;
  std::vector<std::uint32_t> order_;
  std::vector<Node> nodes_;
};

}  // namespace rl
