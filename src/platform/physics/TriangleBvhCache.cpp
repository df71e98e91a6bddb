/*
 * Gives mesh shapes their bounding-volume trees from one process-wide list, ordered by last use
 * and guarded by a mutex. Large meshes are looked up by their corners and added on a miss; small
 * ones bypass the list but still count as built. The list and the callers share ownership, so
 * eviction or clearing leaves trees in use alive.
 */
#include "platform/physics/TriangleBvhCache.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <algorithm>
#include <list>
#include <mutex>

namespace rl {

namespace {

struct Kept {
  std::vector<float> corners;
  std::shared_ptr<btOptimizedBvh> tree;
};

struct Store {
  std::mutex mutex;
  std::list<Kept> kept;  // the most recently used first
  std::size_t keptTriangles = 0;
  std::size_t built = 0, reused = 0;
};

Store& store() {
  static Store s;
  return s;
}

std::shared_ptr<btOptimizedBvh> buildTree(btBvhTriangleMeshShape& shape) {
  auto tree = std::make_shared<btOptimizedBvh>();
  // As the shape builds its own: quantised over the mesh's box.
  tree->build(shape.getMeshInterface(), true, shape.getLocalAabbMin(), shape.getLocalAabbMax());
  return tree;
}

}  // namespace

std::shared_ptr<btOptimizedBvh> TriangleBvhCache::attach(btBvhTriangleMeshShape& shape, std::vector<float> corners) {
  Store& s = store();
  std::shared_ptr<btOptimizedBvh> tree;
  if (corners.size() / 9 >= kMinTriangles) {
    // Held through the build as well, so two threads bringing the same mesh build its tree once.
    std::lock_guard lock(s.mutex);
    auto it = std::find_if(s.kept.begin(), s.kept.end(), [&](const Kept& k) { return k.corners == corners; });
    if (it != s.kept.end()) {
      // Splicing relinks the node without copying it, so the iterator stays valid for the next
      // line.
      s.kept.splice(s.kept.begin(), s.kept, it);
      tree = it->tree;
      ++s.reused;
    } else {
      tree = buildTree(shape);
      ++s.built;
      // Counted before the move below empties the corners.
      s.keptTriangles += corners.size() / 9;
      s.kept.push_front({std::move(corners), tree});
      // The newest entry stays even when it alone exceeds the limit.
      while (s.keptTriangles > kKeptTriangles && s.kept.size() > 1) {
        s.keptTriangles -= s.kept.back().corners.size() / 9;
        s.kept.pop_back();
      }
    }
  } else {
    tree = buildTree(shape);
    std::lock_guard lock(s.mutex);
    ++s.built;
  }
  shape.setOptimizedBvh(tree.get());
  return tree;
}

std::size_t TriangleBvhCache::built() {
  std::lock_guard lock(store().mutex);
  return store().built;
}

std::size_t TriangleBvhCache::reused() {
  std::lock_guard lock(store().mutex);
  return store().reused;
}

void TriangleBvhCache::clear() {
  std::lock_guard lock(store().mutex);
  store().kept.clear();
  store().keptTriangles = 0;
  store().built = store().reused = 0;
}

}  // namespace rl
