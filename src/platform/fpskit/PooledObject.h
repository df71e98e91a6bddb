#pragma once
// Marks an object an ObjectPool made: which pool and entry it belongs to and when it was
// last handed out, so it can go back by itself (a shell after its lifetime, a grenade
// after its blast).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace rl {

class ObjectPool;

class PooledObject : public Component {
 public:
  Ref<ObjectPool> pool;
  int entry = -1;
  uint64_t spawnSerial = 0;  // order of the last spawn; the oldest out is reused first
  bool out = false;          // handed out and not yet back

  // Back to its pool; switched off when the pool is gone.
  void recycle();
};

// Returns a pooled object to its pool, or switches a plain one off.
void recycleObject(GameObject& object);

}  // namespace rl
