#include "platform/ui/EventSystem.h"

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

#include <vector>

namespace rl {

namespace {

template <class I>
bool handles(const GameObject& o) {
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
  return false;
}

// The nearest object, from the hit one up to its canvas, with a live handler of kind I.
template <class I>
GameObject* findHandler(GameObject* object) {
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (handles<I>(o)) return &o;
    if (o.getComponent<Canvas>()) break;
  }
  return nullptr;
}

// Every live handler of kind I on the object hears the event, like all listeners would.
template <class I, class Fn>
void deliver(const Ref<GameObject>& target, Fn&& fn) {
  GameObject* o = target.get();
  if (!o || !o->activeInHierarchy()) return;
  std::vector<Ref<Component>> receivers;
  for (const auto& c : o->components())
    if (dynamic_cast<I*>(c.get())) receivers.emplace_back(c.get());
  // A handler may destroy or switch off the others; check each before calling it.
  for (const Ref<Component>& r : receivers)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {}

GameObject* EventSystem::raycast(Vec2 pixel) {
  const auto& items = runtime_.system<UiSystem>().layout();
  // Drawn last is on top: search from the end.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->graphic->raycastTarget && it->rect.contains(pixel)) return &it->graphic->gameObject();
  return nullptr;
}

void EventSystem::pointerDown(int fingerId, Vec2 pixel) {
  // A down without an up (a lost event) ends the old press first.
  if (presses_.count(fingerId)) pointerUp(fingerId, presses_[fingerId].last);
  GameObject* hit = raycast(pixel);
  if (!hit) return;
  Press press;
  press.hit = hit;
  press.down = findHandler<IPointerDownHandler>(hit);
  press.up = findHandler<IPointerUpHandler>(hit);
  press.drag = findHandler<IDragHandler>(hit);
  press.click = findHandler<IPointerClickHandler>(hit);
  press.pressPosition = press.last = pixel;
  presses_[fingerId] = press;
  PointerEvent event{fingerId, pixel, pixel, {0, 0}};
  deliver<IPointerDownHandler>(press.down, [&](IPointerDownHandler& h) { h.onPointerDown(event); });
}

void EventSystem::pointerMove(int fingerId, Vec2 pixel) {
  auto it = presses_.find(fingerId);
  if (it == presses_.end()) return;
  Press& press = it->second;
  PointerEvent event{fingerId, pixel, press.pressPosition, pixel - press.last};
  press.last = pixel;
  deliver<IDragHandler>(press.drag, [&](IDragHandler& h) { h.onDrag(event); });
}

void EventSystem::pointerUp(int fingerId, Vec2 pixel) {
  auto it = presses_.find(fingerId);
  if (it == presses_.end()) return;
  Press press = it->second;
  presses_.erase(it);
  PointerEvent event{fingerId, pixel, press.pressPosition, pixel - press.last};
  deliver<IPointerUpHandler>(press.up, [&](IPointerUpHandler& h) { h.onPointerUp(event); });
  // A click only when the finger comes up over the same element that took its press.
  if (!press.click) return;
  GameObject* clickHere = findHandler<IPointerClickHandler>(raycast(pixel));
  if (clickHere && clickHere == press.click.get())
    deliver<IPointerClickHandler>(press.click, [&](IPointerClickHandler& h) { h.onPointerClick(event); });
}

void EventSystem::tap(Vec2 pixel, int fingerId) {
  pointerDown(fingerId, pixel);
  pointerUp(fingerId, pixel);
}

GameObject* EventSystem::pressedObject(int fingerId) const {
  auto it = presses_.find(fingerId);
  return it == presses_.end() ? nullptr : it->second.hit.get();
}

}  // namespace rl
