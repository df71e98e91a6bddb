/*
 * Keeps an object's cached active flag, scene id and components in step with its place in the
 * transform tree, and delivers named messages to those components. An activity change is settled
 * on the parent first and then passed down, since each child computes its flag from its parent's.
 * A component gets Awake once, either on attach or when its object becomes active; both paths hold
 * back while awaitingBuild_ is set. Direct and broadcast sends share deliver(), which looks the
 * message up in each component's own table.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace rl {

GameObject::GameObject(Runtime& runtime, std::string name, int sceneId)
    : runtime_(&runtime), name_(std::move(name)), sceneId_(sceneId), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::error("layer {} for \"{}\" is outside 0..31; kept {}", layer, name_, layer_);
    return;
  }
  layer_ = layer;
}

void GameObject::setLayerRecursively(int layer) {
  setLayer(layer);
  for (Transform* c : transform_.children()) c->gameObject().setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshHierarchyActive();
}

void GameObject::refreshHierarchyActive() {
  const Transform* parent = transform_.parent();
  bool now = activeSelf_ && !dead_ && (!parent || parent->gameObject().activeInHierarchy_);
  // An unchanged result ends the walk, because the flags below were computed from this one:
  // switching off a child whose parent is already inactive runs no hooks.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    if (!awaitingBuild_) wakeComponents();
  } else {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLive();
  }
  // Copied because a hook run further down may add or move children, which would invalidate
  // iteration over the live list.
  std::vector<Transform*> children = transform_.children();
  for (Transform* c : children) c->gameObject().refreshHierarchyActive();
}

void GameObject::wakeComponents() {
  // The index and the repeated size() check tolerate an Awake that adds components. If Awake
  // deactivates the object, the loop stops and the rest wait for the next activation.
  for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awakened_) {
      // Set before the call, so that a reactivation from inside Awake cannot run it a second time.
      c->awakened_ = true;
      c->Awake();
    }
    c->refreshLive();
  }
}

void GameObject::attach(std::unique_ptr<Component> component, uint32_t hookMask) {
  Component* c = component.get();
  c->owner_ = this;
  c->hooks_ = hookMask;
  components_.push_back(std::move(component));
  if (!awaitingBuild_) runtime_->trackNewObject(*this);  // inside a builder: wake at its end
  if (!awaitingBuild_ && activeInHierarchy_) {
    c->awakened_ = true;
    c->Awake();
    c->refreshLive();
  }
}

void GameObject::onParentChanged() {
  // An object moved to the root has no parent to take a scene from and keeps its current id.
  if (const Transform* parent = transform_.parent()) setSceneRecursively(parent->gameObject().sceneId_);
  refreshHierarchyActive();
}

void GameObject::setSceneRecursively(int sceneId) {
  sceneId_ = sceneId;
  for (Transform* c : transform_.children()) c->gameObject().setSceneRecursively(sceneId);
}

int GameObject::deliver(MessageId method, const MessageArg& arg) {
  int received = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    const MessageTable* table = c->messageTable();
    const MessageTable::Entry* entry = table ? table->find(method) : nullptr;
    if (!entry) continue;
    // A mismatched argument is logged and not counted, so a RequireReceiver send can report a
    // missing receiver as well.
    if (!entry->invoke(*c, arg)) {
      log::error("message \"{}\" to \"{}\" carries {}, which its method does not take", method.name(),
                 name_, messageArgTypeName(arg));
      continue;
    }
    ++received;
  }
  return received;
}

int GameObject::sendMessage(MessageId method, const MessageArg& arg, SendOptions options) {
  // Messages are not delivered to inactive objects.
  int received = activeInHierarchy_ && !dead_ ? deliver(method, arg) : 0;
  if (received == 0 && options == SendOptions::RequireReceiver)
    log::error("message \"{}\" has no receiver on \"{}\"", method.name(), name_);
  return received;
}

int GameObject::broadcastMessage(MessageId method, const MessageArg& arg, SendOptions options) {
  int received = 0;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skipping here drops the whole subtree, as its children are never pushed.
    if (!o->activeInHierarchy_ || o->dead_) continue;
    received += o->deliver(method, arg);
    const auto& children = o->transform_.children();
    // Pushed in reverse so the first child is popped first: with children A and B, A's whole
    // subtree is visited before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  if (received == 0 && options == SendOptions::RequireReceiver)
    log::error("message \"{}\" has no receiver on \"{}\" or below", method.name(), name_);
  return received;
}

}  // namespace rl
