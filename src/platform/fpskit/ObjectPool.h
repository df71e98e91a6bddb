#pragma once
// Pooled objects for everything a shot may throw out (shells, arrows, grenades): each
// entry is a prefab built `count` times up front under a switched-off holder. spawn() hands
// out a resting one, or takes back the oldest one out when all are in use, so once warmed
// a shot never builds an object. Objects are switched off and on, never destroyed; one that
// something else destroyed is built again at its next turn.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rl {

class GameObject;

class ObjectPool : public Component {
 public:
  static constexpr int kMaxCount = 512;

  // Adds an entry and returns its index (entries count from 0). A count below 1 or above
  // kMaxCount is logged and clamped. Built at once when the pool is awake, else in Awake.
  int addEntry(Prefab prefab, int count);
  // The same from a prefab registered with the runtime; an unknown name is logged and
  // leaves an entry that spawns nothing, so the indices after it stay where they were.
  int addEntry(std::string_view prefabName, int count);

  // An object of entry `index` at the pose, active, at the root of the scene. Null (logged)
  // for an index without an entry or an entry without a prefab.
  GameObject* spawn(int index, const Vec3& position, const Quat& rotation);
  // Back into the pool (switched off). Objects of another pool, or none, are logged and left.
  void recycle(GameObject& object);

  int entryCount() const { return static_cast<int>(entries_.size()); }
  // Objects entry `index` holds, resting or out.
  int size(int index) const;
  int inUse(int index) const;
  // Objects built for this entry since the pool woke (its count, plus rebuilds).
  int built(int index) const;

  void Awake() override;

 private:
  struct Slot {
    Ref<GameObject> object;
    Vec3 scale{1.0f};
  };
  struct Entry {
    Prefab prefab;
    int count = 0;
    std::vector<Slot> slots;
    int built = 0;
  };

  void warm(int index);
  bool buildSlot(int index, Slot& slot);
  void putAway(GameObject& object);
  GameObject& holder();
  bool validIndex(int index) const;

  std::vector<Entry> entries_;
  Ref<GameObject> holder_;
  uint64_t serial_ = 0;
  bool awake_ = false;
};

}  // namespace rl
