#pragma once
// InterfaceRef<I>: a weak reference to a component seen through an interface it
// implements. A lower piece holds one where it must reach a higher piece it may not
// name; whoever builds the scene hands it the component. Empty once the component is
// destroyed, as Ref is.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <type_traits>

namespace rl {

template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  template <class C, class = std::enable_if_t<std::is_convertible_v<C*, Component*> &&
                                              std::is_convertible_v<C*, I*>>>
  InterfaceRef(C* component) : component_(static_cast<Component*>(component)) {}

  // The first live component of `object` that implements I, or an empty reference.
  static InterfaceRef on(const GameObject& object) {
    InterfaceRef r;
    if (I* i = object.getComponent<I>()) r.component_ = dynamic_cast<Component*>(i);
    return r;
  }

  I* get() const {
    Component* c = component_.get();
    return c ? dynamic_cast<I*>(c) : nullptr;
  }
  // The component itself (its object, its neighbours), or null.
  Component* component() const { return component_.get(); }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { component_.reset(); }

 private:
  Ref<Component> component_;
};

}  // namespace rl
