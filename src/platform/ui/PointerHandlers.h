#pragma once
// What a component implements to hear about pointers. The event system looks for them on
// the element under the finger and then up its parents, so a button's label or icon
// passes its touches on to the button.
#include "platform/core/Math.h"

namespace rl {

struct PointerEvent {
  int fingerId = 0;         // touches 0, 1, ...; the mouse is EventSystem::kMouseFinger
  Vec2 position{0.0f};      // screen pixels, y down
  Vec2 pressPosition{0.0f}; // where this finger went down
  Vec2 delta{0.0f};         // movement since the last event of this finger
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void onPointerDown(const PointerEvent& event) = 0;
};

// Sent to whatever got the finger's down, wherever the finger is lifted.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void onPointerUp(const PointerEvent& event) = 0;
};

// Every move of a pressed finger, even once it has left the element.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void onDrag(const PointerEvent& event) = 0;
};

// Down and up on the same element with the same finger.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void onPointerClick(const PointerEvent& event) = 0;
};

}  // namespace rl
