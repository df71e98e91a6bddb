#include "platform/ui/TapByName.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace rl {

namespace {

bool isSelfOrBelow(const GameObject* hit, const GameObject& target) {
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &target) return true;
  return false;
}

// The element and the point to tap, or null with the reason.
GameObject* target(Runtime& runtime, std::string_view name, Vec2& point, std::string& why) {
  GameObject* object = runtime.find(name);
  if (!object) {
    why = "nothing of that name is showing";
    return nullptr;
  }
  const ScreenRect rect = screenRectOf(*object);
  if (rect.width() <= 0.0f || rect.height() <= 0.0f) {
    why = "it has no area on screen";
    return nullptr;
  }
  point = rect.center();
  if (!isSelfOrBelow(runtime.system<EventSystem>().raycast(point), *object)) {
    why = "something else is on top of it";
    return nullptr;
  }
  return object;
}

}  // namespace

bool canTap(Runtime& runtime, std::string_view name) {
  Vec2 point;
  std::string why;
  return target(runtime, name, point, why) != nullptr;
}

bool tapByName(Runtime& runtime, std::string_view name) {
  Vec2 point;
  std::string why;
  if (!target(runtime, name, point, why)) {
    log::warn("tap on \"{}\" refused: {}", name, why);
    return false;
  }
  runtime.system<EventSystem>().tap(point);
  return true;
}

}  // namespace rl
