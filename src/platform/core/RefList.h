#pragma once
// A list of weak references to components, each held once, in the order they joined. A
// component whose object is destroyed, or is to be destroyed at the end of this frame,
// drops out of the list by itself: readers see only those still in play.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rl {

template <class T>
class RefList {
 public:
  // False when it was already in the list.
  bool add(T& item) {
    prune();
    if (contains(item)) return false;
    items_.emplace_back(item);
    return true;
  }
  // False when it wasn't in the list.
  bool remove(const T& item) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](const Ref<T>& r) { return r.get() == &item; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  bool contains(const T& item) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Ref<T>& r) { return r.get() == &item; });
  }
  // The members still in play, in the order they joined.
  std::vector<T*> live() const {
    prune();
    std::vector<T*> out;
    out.reserve(items_.size());
    for (const Ref<T>& r : items_) out.push_back(r.get());
    return out;
  }
  std::size_t liveCount() const {
    prune();
    return items_.size();
  }
  void clear() { items_.clear(); }

 private:
  void prune() const {
    std::erase_if(items_, [](const Ref<T>& r) { return !r || r->gameObject().destroyPending(); });
  }
  mutable std::vector<Ref<T>> items_;
};

}  // namespace rl
