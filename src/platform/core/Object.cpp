/*
 * Keeps a process-wide table that maps handles to live objects. The constructor takes a freed slot
 * or appends one and stamps the handle with that slot's generation, which resolve later compares.
 */
#include "platform/core/Object.h"

#include <vector>

namespace rl {

namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> freeSlots;
  std::size_t live = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

Object::Object() {
  auto& r = registry();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
  }
  r.slots[index].object = this;
  handle_ = ObjectHandle{index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() {
  auto& r = registry();
  Slot& slot = r.slots[handle_.index];
  slot.object = nullptr;
  // Done before the slot is offered for reuse: with slot 5 at generation 1, the old handle {5, 1}
  // no longer matches once this reads 2.
  ++slot.generation;
  r.freeSlots.push_back(handle_.index);
  --r.live;
}

Object* Object::resolve(ObjectHandle handle) {
  auto& r = registry();
  if (handle.index == 0 || handle.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() { return registry().live; }

}  // namespace rl
