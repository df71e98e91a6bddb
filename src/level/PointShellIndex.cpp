#include "level/PointShellIndex.h"

#include "level/LevelChoice.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

constexpr std::uint32_t kLeafSize = 8;
constexpr std::size_t kSamples = 32;
// The box tests decide whole nodes with a little room either way; what they cannot
// decide goes down to the points, which are tested exactly as the game tests them.
constexpr float kSlack = 1e-3f;

float nearestOnBox(Vec3 p, Vec3 lo, Vec3 hi) {
  const Vec3 d = glm::max(glm::max(lo - p, p - hi), Vec3(0.0f));
  return glm::length(d);
}

float farthestOnBox(Vec3 p, Vec3 lo, Vec3 hi) {
  const Vec3 d = glm::max(glm::abs(p - lo), glm::abs(hi - p));
  return glm::length(d);
}

}  // namespace

PointShellIndex::PointShellIndex(const std::vector<PointData>& points) {
  points_.reserve(points.size());
  for (const PointData& p : points) points_.push_back(p.position);
  order_.resize(points_.size());
  for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  if (!points_.empty()) {
    nodes_.reserve(2 * points_.size() / kLeafSize + 2);
    build(0, static_cast<std::uint32_t>(points_.size()));
  }
}

std::int32_t PointShellIndex::build(std::uint32_t begin, std::uint32_t end) {
  Node node{points_[order_[begin]], points_[order_[begin]], begin, end};
  for (std::uint32_t i = begin; i < end; ++i) {
    node.lo = glm::min(node.lo, points_[order_[i]]);
    node.hi = glm::max(node.hi, points_[order_[i]]);
  }
  const auto index = static_cast<std::int32_t>(nodes_.size());
  nodes_.push_back(node);
  if (end - begin <= kLeafSize) return index;
  const Vec3 size = node.hi - node.lo;
  const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
  const std::uint32_t mid = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                   [&](std::uint32_t a, std::uint32_t b) { return points_[a][axis] < points_[b][axis]; });
  const std::int32_t left = build(begin, mid);
  const std::int32_t right = build(mid, end);
  nodes_[index].left = left;
  nodes_[index].right = right;
  return index;
}

bool PointShellIndex::anyInBand(Vec3 from, float minDistance, float maxDistance) const {
  if (nodes_.empty() || std::isnan(minDistance) || std::isnan(maxDistance)) return false;
  // Most bands hold many points: a few spread over the whole list (the tree's order keeps
  // neighbours together) usually answer before the tree is walked.
  const std::size_t step = std::max<std::size_t>(1, order_.size() / kSamples);
  for (std::size_t i = 0; i < order_.size(); i += step)
    if (insideDistanceBand(glm::length(points_[order_[i]] - from), minDistance, maxDistance)) return true;
  return search(0, from, minDistance, maxDistance);
}

bool PointShellIndex::search(std::int32_t index, Vec3 from, float minDistance, float maxDistance) const {
  const Node& node = nodes_[index];
  const float nearest = nearestOnBox(from, node.lo, node.hi);
  const float farthest = farthestOnBox(from, node.lo, node.hi);
  const float slack = kSlack * (1.0f + farthest);
  if (farthest + slack < minDistance) return false;                      // every point too near
  if (maxDistance != 0 && nearest - slack > maxDistance) return false;  // every point too far
  // A box wholly inside the band: any point of it passes (it has at least one).
  if (nearest - slack >= minDistance && (maxDistance == 0 || farthest + slack <= maxDistance)) return true;
  if (node.left < 0) {
    for (std::uint32_t i = node.begin; i < node.end; ++i)
      if (insideDistanceBand(glm::length(points_[order_[i]] - from), minDistance, maxDistance)) return true;
    return false;
  }
  return search(node.left, from, minDistance, maxDistance) || search(node.right, from, minDistance, maxDistance);
}

}  // namespace rl
