/*
 * Converts Bullet's debug output into `DebugLine` entries in the vector given to `setTarget`;
 * while no target is set, lines are dropped.
 */
#include "platform/physics/DebugLineCollector.h"

#include "platform/core/Log.h"

namespace rl {

void DebugLineCollector::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
  if (!out_) return;
  out_->push_back({Vec3(from.x(), from.y(), from.z()), Vec3(to.x(), to.y(), to.z()),
                   Vec4(color.x(), color.y(), color.z(), 1.0f)});
}

void DebugLineCollector::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar,
                                          int, const btVector3& color) {
  drawLine(point, point + normal * 0.1f, color);
}

void DebugLineCollector::reportErrorWarning(const char* warning) { log::warn("physics debug: {}", warning); }

}  // namespace rl
