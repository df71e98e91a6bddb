#pragma once
// A behaviour attached to a game object. The runtime calls the hooks below in the
// engine's order; a component pays per frame only for the FixedUpdate/Update/LateUpdate
// hooks its type overrides (overrides must be public so they can be detected).
#include "platform/core/Message.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace rl {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;

namespace hooks {
inline constexpr uint32_t kFixedUpdate = 1u << 0;
inline constexpr uint32_t kUpdate = 1u << 1;
inline constexpr uint32_t kLateUpdate = 1u << 2;
inline constexpr int kListCount = 3;
}  // namespace hooks

// Identifies a running sequence so it can be stopped.
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and switched on (OnEnable has run).
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* getComponent() const;

  // Hooks, in the order the runtime calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics callbacks, delivered at the fixed step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // The methods of this type that messages and delayed calls may name (RL_MESSAGES).
  virtual const MessageTable* messageTable() const { return nullptr; }

  // Delayed calls of a message without argument, counted in scaled game time.
  void invoke(const Message<void>& method, float delaySeconds) { invoke(method.id(), delaySeconds); }
  void invokeRepeating(const Message<void>& method, float delaySeconds, float repeatSeconds) {
    invokeRepeating(method.id(), delaySeconds, repeatSeconds);
  }
  void cancelInvoke(const Message<void>& method) { cancelInvoke(method.id()); }
  bool isInvoking(const Message<void>& method) const { return isInvoking(method.id()); }
  // The same by a name known only at run time.
  void invoke(MessageId method, float delaySeconds);
  void invokeRepeating(MessageId method, float delaySeconds, float repeatSeconds);
  void cancelInvoke(MessageId method);
  void cancelInvoke();
  bool isInvoking(MessageId method) const;
  bool isInvoking() const;

  // Sequences run until they end, are stopped, or the object is deactivated or destroyed.
  // The sequence runs at once up to its first wait.
  SequenceHandle startSequence(Sequence sequence) { return startSequence({}, std::move(sequence)); }
  SequenceHandle startSequence(std::string name, Sequence sequence);
  void stopSequence(SequenceHandle handle);
  void stopSequence(const std::string& name);
  void stopAllSequences();
  bool isRunning(SequenceHandle handle) const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Runtime;

  // Switches the component on or off to match its flags; runs OnEnable/OnDisable.
  void refreshLive();

  GameObject* owner_ = nullptr;
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyed_ = false;
  int hookSlot_[hooks::kListCount] = {-1, -1, -1};
};

// Which per-frame hooks a type overrides, read off its member-function pointers.
template <class T>
constexpr uint32_t hookMaskOf() {
  uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    mask |= hooks::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= hooks::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    mask |= hooks::kLateUpdate;
  return mask;
}

}  // namespace rl
