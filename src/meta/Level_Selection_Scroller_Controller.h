#pragma once
// A dial on the level screen: pressing anywhere on this element and dragging round the
// 3-D `Character` turns it about the up axis with the pointer, as if the finger held it
// by its right side.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerHandlers.h"

#include <optional>

namespace rl {

class Level_Selection_Scroller_Controller : public Component,
                                            public IPointerDownHandler,
                                            public IDragHandler {
 public:
  Ref<Transform> Character;
  // The camera the dial is seen through; the main camera when not set.
  Ref<Camera> camera;
  bool isTriggered = true;
  float rotateSpeed = 50.0f;
  float Angle = 0.02f;

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;

  // Degrees the dial is held at: pointer angle minus the model's right-side angle at the press.
  std::optional<float> startAngle() const { return startAngle_; }

 private:
  Camera* view() const;
  // Angle in degrees (screen pixels, y down, so clockwise is positive) of the pointer
  // around the model's screen position.
  float pointerAngle(const Camera& cam, Vec2 pointer) const;

  std::optional<float> startAngle_;
};

}  // namespace rl
