#pragma once
// A list of handlers the in-house ads put up while they are enabled: invoking it calls
// each in the order they were added, an empty list does nothing. A handler is removed
// by the key it was added with (its component).
#include <functional>
#include <utility>
#include <vector>

namespace rl {

class AdCallbackList {
 public:
  void add(const void* owner, std::function<void()> handler) {
    remove(owner);
    handlers_.push_back({owner, std::move(handler)});
  }
  void remove(const void* owner) { std::erase_if(handlers_, [owner](const Entry& e) { return e.owner == owner; }); }
  // A handler may add or remove handlers: the walk is over a copy.
  void invoke() const {
    const std::vector<Entry> now = handlers_;
    for (const Entry& e : now) e.handler();
  }
  bool empty() const { return handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }
  void clear() { handlers_.clear(); }

 private:
  struct Entry {
    const void* owner;
    std::function<void()> handler;
  };
  std::vector<Entry> handlers_;
};

}  // namespace rl
