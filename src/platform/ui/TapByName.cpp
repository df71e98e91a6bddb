/*
 * Finds the pressable objects of a name and taps one through the event system, which is also asked
 * beforehand what lies on top at the same centre point.
 */
#include "platform/ui/TapByName.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace rl {

namespace {

// A raycast may report a child of the target, such as an image inside a button, so the walk climbs
// from the hit through its parents; no hit gives false.
bool isSelfOrBelow(const GameObject* hit, const GameObject& target) {
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &target) return true;
  return false;
}

}  // namespace

bool canPress(Runtime& runtime, GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  if (auto* button = object.getComponent<Button>())
    if (!button->isActiveAndEnabled() || !button->interactable()) return false;
  const ScreenRect rect = screenRectOf(object);
  if (rect.width() <= 0.0f || rect.height() <= 0.0f) return false;
  return isSelfOrBelow(runtime.system<EventSystem>().raycast(rect.center()), object);
}

std::vector<GameObject*> tappable(Runtime& runtime, std::string_view name) {
  std::vector<GameObject*> found;
  for (GameObject* o : runtime.allObjects())
    if (o->name() == name && canPress(runtime, *o)) found.push_back(o);
  return found;
}

bool canTap(Runtime& runtime, std::string_view name) { return !tappable(runtime, name).empty(); }

bool tapByName(Runtime& runtime, std::string_view name, std::size_t which, int finger) {
  const std::vector<GameObject*> found = tappable(runtime, name);
  if (found.empty()) return false;
  // The empty check above keeps this modulo from dividing by zero; with 3 found, which = 4 picks
  // index 1.
  GameObject& target = *found[which % found.size()];
  runtime.system<EventSystem>().tap(screenRectOf(target).center(), finger);
  return true;
}

}  // namespace rl
