#pragma once
// A named object in a scene: tag, layer, active flag, a transform and its components.
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rl {

class Runtime;

class GameObject final : public Object {
 public:
  GameObject(Runtime& runtime, std::string name, int sceneId);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);
  // Sets the layer of this object and all its descendants.
  void setLayerRecursively(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Runtime& runtime() const { return *runtime_; }
  int sceneId() const { return sceneId_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable/OnDisable down the hierarchy wherever active-in-hierarchy changes.
  void setActive(bool active);
  // True from Destroy() until the object is actually gone at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component), hookMaskOf<T>());
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth-first over this object and its descendants; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the message's method on every component of this object that has it, with the
  // argument the message carries. Returns the number of components that received it.
  int sendMessage(const Message<void>& message,
                  SendOptions options = SendOptions::DontRequireReceiver) {
    return sendMessage(message.id(), MessageArg{}, options);
  }
  template <class Arg, class Value>
    requires MessageValueFor<Arg, Value>
  int sendMessage(const Message<Arg>& message, Value&& value,
                  SendOptions options = SendOptions::DontRequireReceiver) {
    return sendMessage(message.id(), MessageArg(Arg(std::forward<Value>(value))), options);
  }
  // As sendMessage, on this object and its active descendants.
  int broadcastMessage(const Message<void>& message,
                       SendOptions options = SendOptions::DontRequireReceiver) {
    return broadcastMessage(message.id(), MessageArg{}, options);
  }
  template <class Arg, class Value>
    requires MessageValueFor<Arg, Value>
  int broadcastMessage(const Message<Arg>& message, Value&& value,
                       SendOptions options = SendOptions::DontRequireReceiver) {
    return broadcastMessage(message.id(), MessageArg(Arg(std::forward<Value>(value))), options);
  }

  // A message whose name is known only at run time (scene data, an animation's events):
  // the argument is checked against the receiving method when it arrives.
  int sendMessage(MessageId method, const MessageArg& arg = {},
                  SendOptions options = SendOptions::DontRequireReceiver);
  int broadcastMessage(MessageId method, const MessageArg& arg = {},
                       SendOptions options = SendOptions::DontRequireReceiver);

 private:
  friend class Transform;
  friend class Runtime;
  friend class Component;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().collectInChildren(out, includeInactive);
  }

  void attach(std::unique_ptr<Component> component, uint32_t hookMask);
  int deliver(MessageId method, const MessageArg& arg);
  void onParentChanged();
  // Recomputes active-in-hierarchy here and below, running the hooks of what changed.
  void refreshHierarchyActive();
  // Awake and OnEnable for the components that are due them.
  void wakeComponents();
  void setSceneRecursively(int sceneId);

  Runtime* runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int sceneId_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool dead_ = false;          // destroyed, waiting to be freed
  bool awaitingBuild_ = false;  // created inside a builder: woken when the builder ends
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

}  // namespace rl
