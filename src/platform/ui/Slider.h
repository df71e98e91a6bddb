#pragma once
// A value between min and max set by pressing or dragging along the element (left = min).
// The fill's right edge and the handle follow the value through their anchors.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace rl {

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); listeners hear only real changes.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  float normalizedValue() const;

  void Start() override { updateVisuals(); }
  void onPointerDown(const PointerEvent& event) override { setFromPointer(event.position); }
  void onDrag(const PointerEvent& event) override { setFromPointer(event.position); }

 private:
  float constrain(float value) const;
  void setFromPointer(Vec2 pixel);
  void updateVisuals();

  float value_ = 0.0f;
};

}  // namespace rl
