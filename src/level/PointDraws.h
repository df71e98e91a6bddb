#pragma once
// How the wave system picks enemy points: the distance band around a reference point,
// then a number of distinct points drawn from those that passed.
#include "level/LevelChoice.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

#include <cstddef>
#include <span>
#include <vector>

namespace rl {

// The candidates within the band around `reference`, in candidate order.
template <class Point, class PositionOf>
std::vector<Point> pointsInDistanceBand(std::span<const Point> candidates, const Vec3& reference,
                                        float minDistance, float maxDistance,
                                        PositionOf positionOf) {
  std::vector<Point> accepted;
  for (const Point& c : candidates)
    if (insideDistanceBand(glm::distance(positionOf(c), reference), minDistance, maxDistance))
      accepted.push_back(c);
  return accepted;
}

// One point drawn at random, then — when there are at least `count` accepted points —
// `count` − 1 more that are not yet chosen; with fewer accepted points than that, all of
// them. Nothing when nothing was accepted. A point listed twice counts once, so a list
// with repeats can't leave the draw looking for a point that isn't there.
template <class Point>
std::vector<Point> drawDistinctPoints(std::span<const Point> accepted, int count) {
  std::vector<Point> drawn;
  auto first = Random::index(accepted.size());
  if (!first) return drawn;
  drawn.push_back(accepted[*first]);
  if (count > static_cast<int>(accepted.size())) return {accepted.begin(), accepted.end()};
  auto chosen = [&drawn](const Point& p) {
    for (const Point& d : drawn)
      if (d == p) return true;
    return false;
  };
  std::vector<std::size_t> open;
  for (int k = 1; k < count; ++k) {
    // Drawing from what is still open is the same as redrawing until a new point comes up.
    open.clear();
    for (std::size_t i = 0; i < accepted.size(); ++i)
      if (!chosen(accepted[i])) open.push_back(i);
    auto next = Random::index(open.size());
    if (!next) break;
    drawn.push_back(accepted[open[*next]]);
  }
  return drawn;
}

}  // namespace rl
