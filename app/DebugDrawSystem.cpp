#include "DebugDrawSystem.h"

#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

namespace rl::app {

void DebugDrawSystem::setEnabled(bool on) {
  enabled_ = on;
  // Only the worlds that exist are asked: a scene without physics gets none made for it.
  if (auto* physics = runtime_.findSystem<PhysicsWorld>()) physics->setDebugDraw(on);
  if (auto* nav = runtime_.findSystem<NavWorld>()) nav->setDebugDraw(on);
}

void DebugDrawSystem::afterLateUpdate() {
  if (auto* input = runtime_.findSystem<InputSystem>(); input && input->isKeyDown(Key::F4))
    setEnabled(!enabled_);
  lastLineCount_ = 0;
  if (!enabled_) return;
  lines_.clear();
  if (auto* physics = runtime_.findSystem<PhysicsWorld>()) {
    physics->setDebugDraw(true);  // a world made after the switch was thrown
    physics->collectDebugLines(lines_);
  }
  if (auto* nav = runtime_.findSystem<NavWorld>()) {
    nav->setDebugDraw(true);
    nav->collectDebugLines(lines_);
  }
  if (auto* renderer = runtime_.findSystem<Renderer>()) renderer->drawLines(lines_);
  lastLineCount_ = lines_.size();
}

}  // namespace rl::app
