/*
 * Gathers the static collider triangles the layer mask lets through, has the navigation world
 * build a mesh from them, and keeps the outcome and the time taken.
 */
#include "scenes/NavMeshBaker.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsWorld.h"

#include <chrono>

namespace rl {

void NavMeshBaker::Start() {
  const auto began = std::chrono::steady_clock::now();
  TriangleSoup geometry;
  runtime().system<PhysicsWorld>().collectStaticGeometry(geometry, layerMask);
  NavBuildResult result = runtime().system<NavWorld>().build(geometry, settings);
  baked_ = result.ok;
  // Set after a failed build too, so only baked_ tells whether there is a mesh.
  bakeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  if (result.ok)
    log::info("navmesh: {} ({} triangles in{})", result.message, geometry.triangleCount(),
              result.fromCache ? ", from the cache" : "");
  else
    log::error("navmesh not built: {}; soldiers will stand where they are", result.message);
}

}  // namespace rl
