#pragma once
// Routes pointer presses, drags and releases to the topmost interface element under them.
// Each finger keeps what it pressed until it is lifted, and several fingers can hold
// several elements at once (move with one thumb, fire with the other).
// The input side feeds it through pointerDown/Move/Up; until then tests call them directly.
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

#include <unordered_map>

namespace rl {

class Runtime;
class UiSystem;

class EventSystem : public EngineSystem {
 public:
  static constexpr int kMouseFinger = -1;

  explicit EventSystem(Runtime& runtime);
  int order() const override { return 40; }

  void pointerDown(int fingerId, Vec2 pixel);
  void pointerMove(int fingerId, Vec2 pixel);
  void pointerUp(int fingerId, Vec2 pixel);
  // Down and up at the same point.
  void tap(Vec2 pixel, int fingerId = 0);
  // Forgets every press without sending anything (pause, focus lost).
  void cancelAll() { presses_.clear(); }

  // The object of the topmost raycast target under the point, or null.
  GameObject* raycast(Vec2 pixel);
  bool isPointerOverUi(Vec2 pixel) { return raycast(pixel) != nullptr; }
  // The element the finger pressed, while it is down on the interface.
  GameObject* pressedObject(int fingerId) const;
  bool isFingerOnUi(int fingerId) const { return pressedObject(fingerId) != nullptr; }

 private:
  struct Press {
    Ref<GameObject> hit;
    Ref<GameObject> down, up, drag, click;  // the objects whose handlers hear each kind
    Vec2 pressPosition{0.0f};
    Vec2 last{0.0f};
  };

  Runtime& runtime_;
  std::unordered_map<int, Press> presses_;
};

}  // namespace rl
