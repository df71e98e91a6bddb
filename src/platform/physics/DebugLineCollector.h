#pragma once
// Bullet's debug drawer, collecting wireframe lines for the renderer to draw later.
// Internal to the physics module.
#include "platform/core/Geometry.h"

#include <LinearMath/btIDebugDraw.h>

#include <vector>

namespace rl {

class DebugLineCollector : public btIDebugDraw {
 public:
  void setTarget(std::vector<DebugLine>* out) { out_ = out; }

  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
  void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int lifeTime,
                        const btVector3& color) override;
  void reportErrorWarning(const char* warning) override;
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  std::vector<DebugLine>* out_ = nullptr;
  int mode_ = DBG_DrawWireframe | DBG_DrawConstraints | DBG_DrawConstraintLimits;
};

}  // namespace rl
