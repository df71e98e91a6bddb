/*
 * Slides two objects along x with the pointer and lets them run on after release. A drag records
 * which way the pointer went and moves both at full speed; release loads the current speeds, and
 * Update() lowers them until they fall below zero. A new drag ends the run by clearing IsStopped.
 */
#include "meta/SwipeLevelSelection.h"

#include "platform/ui/RectTransform.h"

namespace rl {

void slideAlongX(GameObject* object, float amount) {
  if (!object || amount == 0.0f) return;
  // An object with a RectTransform moves by its anchored position, any other in world space.
  if (auto* rect = object->getComponent<RectTransform>()) {
    rect->anchoredPosition.x += amount;
    return;
  }
  object->transform().translate({amount, 0.0f, 0.0f}, Space::World);
}

void SwipeLevelSelection::onDrag(const PointerEvent& event) {
  IsStopped = false;
  float dx = event.position.x - LastMousePos.x;
  if (dx > 0.0f) {
    isFromRotateRight = true;
    isFromRotateLeft = false;
  } else if (dx < 0.0f) {
    isFromRotateLeft = true;
    isFromRotateRight = false;
  }
  if (dx != 0.0f) {
    float d = direction();
    slideAlongX(Env.get(), d * SpeedEnv);
    slideAlongX(LevelPanel.get(), d * SpeedPanel);
  }
  LastMousePos = event.position;
}

void SwipeLevelSelection::onPointerUp(const PointerEvent&) {
  IsStopped = true;
  currentSpeedEnv = SpeedEnv;
  CurrentSpeedPanel = SpeedPanel;
}

void SwipeLevelSelection::Update() {
  if (!IsStopped) return;
  --counterForEnv;
  --counterForPanel;
  // The step is taken after the decrease, so the last one can be a small step backwards.
  if (currentSpeedEnv >= 0.0f) {
    currentSpeedEnv -= 1.0f;
    counterForEnv = 50;
    slideAlongX(Env.get(), direction() * currentSpeedEnv);
  }
  // From a speed of 100 the steps are 60, 20 and -20, and then the panel rests.
  if (CurrentSpeedPanel >= 0.0f) {
    CurrentSpeedPanel -= 40.0f;
    counterForPanel = 50;
    slideAlongX(LevelPanel.get(), direction() * CurrentSpeedPanel);
  }
}

}  // namespace rl
