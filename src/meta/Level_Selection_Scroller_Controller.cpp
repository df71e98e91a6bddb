/*
 * Turns pointer movement into a turn of the model by comparing angles around the model's place on
 * screen. A press stores the offset between the pointer and the model's right side, and each drag
 * subtracts it and sets the rotation outright, so no error builds up. Drags are ignored until a
 * press has stored an offset.
 */
#include "meta/Level_Selection_Scroller_Controller.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cmath>

namespace rl {
namespace {

float screenAngle(Vec2 v) { return glm::degrees(std::atan2(v.y, v.x)); }

}  // namespace

Camera* Level_Selection_Scroller_Controller::view() const {
  return camera ? camera.get() : Camera::main();
}

// Character must be set; both callers check it first.
float Level_Selection_Scroller_Controller::pointerAngle(const Camera& cam, Vec2 pointer) const {
  Vec2 centre(cam.worldToScreenPoint(Character->position()));
  return screenAngle(pointer - centre);
}

void Level_Selection_Scroller_Controller::onPointerDown(const PointerEvent& event) {
  // Cleared before the checks, so a failed press leaves no old offset for later drags.
  startAngle_.reset();
  Camera* cam = view();
  if (!Character || !cam) {
    log::warn("level dial \"{}\": {}, the press is ignored", name(),
              Character ? "no camera to see the model through" : "no model to turn");
    return;
  }
  // The model's right side as it lies on screen.
  Vec3 at = Character->position();
  Vec2 right = Vec2(cam->worldToScreenPoint(at + Character->right())) - Vec2(cam->worldToScreenPoint(at));
  // With the pointer at 70 degrees and the right side at 30, this stores 40; dragging to 100 then
  // turns the model to 60.
  startAngle_ = pointerAngle(*cam, event.position) - screenAngle(right);
}

void Level_Selection_Scroller_Controller::onDrag(const PointerEvent& event) {
  Camera* cam = view();
  if (!startAngle_ || !Character || !cam) return;
  float degrees = pointerAngle(*cam, event.position) - *startAngle_;
  Character->setRotation(glm::angleAxis(glm::radians(degrees), axis::kUp));
}

}  // namespace rl
