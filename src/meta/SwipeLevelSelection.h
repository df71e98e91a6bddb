#pragma once
// Dragging across the level screen slides the level panel and, slower, the background
// behind it; letting go leaves both gliding on in the same direction while their speeds
// run down (the background by 1 a frame, the panel by 40), until a speed drops below 0.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace rl {

class SwipeLevelSelection : public Component,
                            public IPointerDownHandler,
                            public IDragHandler,
                            public IPointerUpHandler {
 public:
  Ref<GameObject> LevelPanel;
  Ref<GameObject> Env;  // the background
  float SpeedEnv = 0.0f;    // per drag event; interface objects move in reference pixels
  float SpeedPanel = 0.0f;
  Vec2 LastMousePos{0.0f};
  bool IsStopped = false;
  float CurrentSpeedPanel = 0.0f;
  float currentSpeedEnv = 0.0f;
  bool isFromRotateLeft = false;
  bool isFromRotateRight = false;
  int counterForEnv = 0;
  int counterForPanel = 0;

  void onPointerDown(const PointerEvent& event) override { LastMousePos = event.position; }
  void onDrag(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void Update() override;

 private:
  // +1 right, −1 left, 0 before the first drag.
  float direction() const { return isFromRotateRight ? 1.0f : isFromRotateLeft ? -1.0f : 0.0f; }
};

// Moves an object along the screen's x: an interface element by its anchored position
// (reference pixels), anything else along the world x axis.
void slideAlongX(GameObject* object, float amount);

}  // namespace rl
