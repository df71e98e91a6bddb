#pragma once
// The bounding-volume trees of concave mesh colliders, kept while the game runs: a mission's
// terrain is the same mesh each time the mission loads, and its tree is the dearest part of
// building its collider. A tree is shared only with a mesh of exactly the same triangles
// (compared value for value, not by a hash), so a changed mesh always gets a tree of its own.
#include <cstddef>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btOptimizedBvh;

namespace rl {

class TriangleBvhCache {
 public:
  // Trees are kept for meshes of this many triangles in all (the mission's terrain is 64
  // pieces of 1,250); the one used longest ago goes first.
  static constexpr std::size_t kKeptTriangles = 200000;
  // Meshes of fewer triangles build their trees on the spot: comparing would cost as much.
  static constexpr std::size_t kMinTriangles = 256;

  // Gives `shape` (made with buildBvh = false over the triangles `corners`, three corners a
  // triangle, three floats a corner) its tree: one kept for the same triangles, else a new one.
  // The returned pointer keeps the tree alive; hold it as long as the shape.
  static std::shared_ptr<btOptimizedBvh> attach(btBvhTriangleMeshShape& shape, std::vector<float> corners);

  // For tests: how many trees were built and how many were found kept.
  static std::size_t built();
  static std::size_t reused();
  static void clear();
};

}  // namespace rl
