#pragma once
// Plain geometry handed between engine modules: triangle soups (static level geometry
// from physics to the navmesh builder) and coloured debug lines (from physics and
// navigation to the renderer).
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace rl {

struct TriangleSoup {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  std::size_t triangleCount() const { return indices.size() / 3; }
  void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
  }
  void append(const TriangleSoup& other) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
  }
};

struct DebugLine {
  Vec3 from;
  Vec3 to;
  Vec4 color{1, 1, 1, 1};
};

}  // namespace rl
